#pragma once

#include "wavread.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace melodra::singalong {

// One analysis frame of a sung signal: the time its window is centred on, from the first
// sample fed, and the pitch; hz is 0 when the frame is unvoiced (too quiet, or no pitch held
// with enough confidence).
struct PitchFrame {
    double seconds = 0;
    double hz = 0;
    double confidence = 0;
    bool voiced() const { return hz > 0; }
};

// YIN-FFT pitch every 10 ms over a stream of samples, fed in pieces of any length. Without
// the aubio library (see available) it reports no frames.
class PitchTracker {
  public:
    // Whether pitch can be tracked; false with the reason.
    static bool available(std::string& failure);

    explicit PitchTracker(int rate);
    ~PitchTracker();
    PitchTracker(const PitchTracker&) = delete;
    PitchTracker& operator=(const PitchTracker&) = delete;

    // Appends the frames that the new samples complete.
    void feed(std::span<const float> samples, std::vector<PitchFrame>& frames);

    // The longest time from a sample being fed to the frame centred on it being reported.
    double latencySeconds() const;

  private:
    struct Aubio;
    void analyse(std::vector<PitchFrame>& frames);

    int rate_;
    int factor_; // the analysis runs at this multiple of the rate
    int hop_;    // at the analysis rate
    int window_;
    std::unique_ptr<Aubio> aubio_;
    std::vector<float> unread_;   // at the input rate, less than one resampler block
    std::vector<float> analysed_; // at the analysis rate, the window and what follows it
    long frames_ = 0;
};

std::vector<PitchFrame> trackPitch(const MonoSound& sound);

} // namespace melodra::singalong
