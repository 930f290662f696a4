#pragma once

#include "melodra/contour/view/contourwiring.h"
#include "melodra/singalong/livesession.h"
#include "reportdialog.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

namespace melodra::singalong::view {

// Practice > Sing Along: plays the selection as Play does while the microphone listens; the
// singer's pitch is drawn over the pitch contour as it comes, and at the end the report opens,
// the notes sung off marked in the contour. Practice > Input Device chooses the microphone and
// Practice > Octave Fold whether a singer an octave away is drawn and scored in the written
// octave; both are kept with the settings. Practice > Sing Along with Melody (on at each start)
// chooses whether the sing-along plays the melody or only the drone and the beats.
class SingAlongPart : public QObject {
    Q_OBJECT
  public:
    SingAlongPart(workspace::view::MainWindow& window, contour::view::ContourPart& contour,
                  AudioCapture& capture);

    void singAlong();
    void chooseInputDevice();
    void setOctaveFold(bool fold);
    // The report's tolerance: the notes outside it are marked again.
    void setTolerance(int cents);
    // The window's sounding-sample hook, after the contour's: the end of the play ends the
    // take once the last note's tail is in.
    void followPlay(std::int64_t sample);
    // Takes in what the microphone gave since and draws it.
    void poll();

    bool listening() const { return session_.running(); }
    const ReportDialog& report() const { return *report_; }
    const std::string& inputDevice() const;
    bool foldsOctave() const;
    const Score& score() const { return score_; }

    // The microphone listens this long after the play, for the last note's tail.
    static constexpr int kTailMs = 1000;
    static constexpr int kPollMs = 20;
    // A play that has not started by then never will.
    static constexpr int kLongestStartMs = 5000;

  private:
    void finish();
    contour::view::SungPoint pointOf(const PitchFrame& frame, double offsetSeconds) const;
    void openNote(int note);
    void markOffNotes();

    workspace::view::MainWindow& window_;
    contour::view::ContourPart& contour_;
    AudioCapture& capture_;
    LiveSession session_;
    ReportDialog* report_;
    QTimer polling_;
    QTimer tail_;
    QAction* withMelody_;
    QAction* octaveFold_;
    double tolerance_ = ScoreOptions{}.toleranceCents;
    bool played_ = false;
    int pollsUnplayed_ = 0;
    int textBase_ = 0;
    contour::Contour written_;
    Score score_;
    std::vector<contour::view::SungPoint> drawn_;
};

// Adds the Practice menu before Help and wires it, with SDL's capture.
SingAlongPart& attachSingAlong(workspace::view::MainWindow& window,
                               contour::view::ContourPart& contour);

} // namespace melodra::singalong::view
