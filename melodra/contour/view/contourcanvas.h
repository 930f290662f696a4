#pragma once

#include "contourview.h"
#include "melodra/talakeeper/beatgrid.h"

#include <QWidget>

namespace melodra::contour::view {

class ContourCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit ContourCanvas(QWidget* parent = nullptr);

    void setPicture(ContourPicture picture);
    void setCurrentBlock(int block);
    void setPlayPosition(std::int64_t sample);
    void setSung(std::vector<SungPoint> points);
    void setMarks(std::vector<SungPoint> marks);
    const std::vector<SungPoint>& sung() const { return sung_; }
    const std::vector<SungPoint>& marks() const { return marks_; }
    const ContourPicture& picture() const { return picture_; }
    int currentBlock() const { return currentBlock_; }
    std::int64_t playPosition() const { return playPosition_; }
    // Horizontal place of a sample, in logical pixels.
    double xOf(std::int64_t sample) const;

  signals:
    void blockClicked(int block);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    double yOf(double cents) const;
    double pixelsPerAksharam() const;
    // The sample under a horizontal place; negative left of the grid.
    std::int64_t sampleAt(double x) const;
    void paintLabels(QPainter& painter) const;
    void paintGrid(QPainter& painter, const QRect& area) const;
    void paintContour(QPainter& painter, const QRect& area) const;
    void paintSung(QPainter& painter) const;

    ContourPicture picture_;
    talakeeper::BeatGrid grid_;
    int currentBlock_ = -1;
    std::int64_t playPosition_ = -1;
    std::vector<SungPoint> sung_;
    std::vector<SungPoint> marks_;
    // The range in force until the first setPicture.
    double lowCents_ = -1300;
    double highCents_ = 2500;
};

} // namespace melodra::contour::view
