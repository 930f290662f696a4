#pragma once

#include "melodra/contour/contour.h"

#include <QScrollArea>
#include <QString>
#include <optional>
#include <vector>

namespace melodra::contour::view {

// A swara of the current melam drawn as a guide line across the contour.
struct GuideLine {
    QString name;
    double cents = 0; // above the drone's Sa
};

// What the contour view shows, all of it computed by the core.
struct ContourPicture {
    Contour contour;
    double saHz = 261.6;
    std::vector<GuideLine> guides;
    double samplesPerAksharam = 14112; // one tala aksharam, nadai notes
    int notesPerAksharam = 4;          // the nadai
    int beatsPerCycle = 8;
};

// A singer's pitch over the contour: a point per analysis frame, in output samples of the play
// and cents above the drone's Sa; a frame without a pitch breaks the line.
struct SungPoint {
    std::int64_t sample = 0;
    std::optional<double> cents;
};

class ContourCanvas;

// The pitch contour docked below the editor: guide lines at the melam's swaras, the melody's
// pitch segment by segment, the beat grid, the block under the editor's cursor and, during a
// play, a cursor in step with the sound. A click asks for the editor's cursor at that block.
class ContourView : public QScrollArea {
    Q_OBJECT
  public:
    explicit ContourView(QWidget* parent = nullptr);

    void setPicture(ContourPicture picture);
    void setCurrentBlock(int block);
    // The play cursor, in output samples from the start of the play; negative hides it.
    void setPlayPosition(std::int64_t sample);

    // The singer's pitch drawn over the melody, and the notes marked as sung off (each at its
    // sample and written cents); empty hides them.
    void setSung(std::vector<SungPoint> points);
    void setMarks(std::vector<SungPoint> marks);

    // What is drawn.
    const ContourPicture& picture() const;
    int currentBlock() const;
    std::int64_t playPosition() const;
    const std::vector<SungPoint>& sung() const;
    const std::vector<SungPoint>& marks() const;

  signals:
    void blockClicked(int block);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    ContourCanvas* canvas_;
};

} // namespace melodra::contour::view
