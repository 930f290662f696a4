#pragma once

#include "capture.h"
#include "pitchtracker.h"
#include "score.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace melodra::singalong {

// One sing-along: the microphone's pitch track while the piece plays, and at its end the
// report against the written contour.
class LiveSession {
  public:
    explicit LiveSession(AudioCapture& capture) : capture_(capture) {}

    // Starts capturing from a device (empty: the default); false with the reason.
    bool start(const std::string& device, std::string& error);
    // Takes in what was captured since; gives the new frames' index range.
    std::pair<std::size_t, std::size_t> poll();
    // Stops capturing and scores what was sung, as mdr2wav --score scores a recording.
    Score finish(const contour::Contour& written, int rate, double saHz, const SwaraNames& names,
                 const ScoreOptions& options);

    const std::vector<PitchFrame>& frames() const { return frames_; }
    bool running() const { return tracker_ != nullptr; }

  private:
    AudioCapture& capture_;
    std::unique_ptr<PitchTracker> tracker_;
    std::vector<float> captured_;
    std::vector<PitchFrame> frames_;
};

} // namespace melodra::singalong
