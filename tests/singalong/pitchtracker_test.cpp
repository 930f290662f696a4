#include "melodra/singalong/pitchtracker.h"
#include "tones.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace melodra::singalong {
namespace {

double cents(double hz, double reference) {
    return 1200 * std::log2(hz / reference);
}

struct SteadyCase {
    int rate;
    double hz;
};

// From a low male voice to a flute's upper octave, at the renders' rate and a microphone's.
TEST(PitchTracker, ASteadyToneReadsWithinTwoCents) {
    for (SteadyCase c : {SteadyCase{11025, 98.0},
                         {11025, 293.7},
                         {11025, 1174.7},
                         {44100, 130.8},
                         {48000, 587.3},
                         {22050, 880.0}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.hz));
        std::vector<PitchFrame> frames =
            trackPitch({c.rate, testing::tone(c.rate, 1.0, [&](double) { return c.hz; })});
        ASSERT_GE(frames.size(), 95U);
        int checked = 0;
        for (const PitchFrame& frame : frames) {
            if (frame.seconds > 0.05 && frame.seconds < 0.95) {
                ASSERT_TRUE(frame.voiced()) << frame.seconds;
                EXPECT_NEAR(cents(frame.hz, c.hz), 0, 2) << frame.seconds;
                ++checked;
            }
        }
        EXPECT_GE(checked, 85);
    }
}

TEST(PitchTracker, FramesComeEvery10MsCentredOnTheirWindow) {
    for (int rate : {11025, 44100}) {
        SCOPED_TRACE(rate);
        // 440 Hz up to 660 Hz at exactly one second.
        std::vector<PitchFrame> frames = trackPitch(
            {rate, testing::tone(rate, 2.0, [](double t) { return t < 1.0 ? 440.0 : 660.0; })});
        for (std::size_t k = 1; k < frames.size(); ++k) {
            EXPECT_NEAR(frames[k].seconds - frames[k - 1].seconds, 0.01, 0.0005);
        }
        // The last frame still at 440 and the first one at 660 lie either side of the change,
        // each within a window's reach of it.
        // A frame centred 5 ms or more from the change reads the pitch on its side of it: the
        // time is the window's centre.
        int near = 0;
        for (const PitchFrame& f : frames) {
            double from = f.seconds - 1.0;
            if (f.voiced() && std::fabs(from) > 0.005) {
                EXPECT_NEAR(cents(f.hz, from < 0 ? 440 : 660), 0, 25) << f.seconds;
                near += std::fabs(from) < 0.02 ? 1 : 0;
            }
        }
        EXPECT_GE(near, 2);
    }
}

TEST(PitchTracker, SilenceAndNoiseHoldNoPitch) {
    constexpr int kRate = 11025;
    std::vector<float> silence(kRate, 0.0F);
    std::mt19937 random(7);
    std::normal_distribution<float> normal(0.0F, 0.2F);
    std::vector<float> noise(kRate);
    for (float& sample : noise) {
        sample = normal(random);
    }
    for (const auto& samples : {silence, noise}) {
        int voiced = 0;
        for (const PitchFrame& frame : trackPitch({kRate, samples})) {
            voiced += frame.voiced() ? 1 : 0;
        }
        EXPECT_LE(voiced, 2);
    }
}

// A capture device hands over pieces of any length: the frames are the same.
TEST(PitchTracker, PiecesOfAnyLengthGiveTheSameFrames) {
    constexpr int kRate = 11025;
    std::vector<float> samples =
        testing::tone(kRate, 1.5, [](double t) { return 300.0 + 100.0 * t; });
    std::vector<PitchFrame> whole = trackPitch({kRate, samples});
    PitchTracker tracker(kRate);
    std::vector<PitchFrame> pieces;
    std::size_t at = 0;
    for (std::size_t length = 1; at < samples.size(); length = length * 7 % 1013 + 1) {
        std::size_t n = std::min(length, samples.size() - at);
        tracker.feed(std::span<const float>(samples.data() + at, n), pieces);
        at += n;
    }
    ASSERT_EQ(pieces.size(), whole.size());
    for (std::size_t k = 0; k < whole.size(); ++k) {
        EXPECT_EQ(pieces[k].seconds, whole[k].seconds);
        EXPECT_EQ(pieces[k].hz, whole[k].hz);
    }
    EXPECT_LT(tracker.latencySeconds(), 0.1);
}

} // namespace
} // namespace melodra::singalong
