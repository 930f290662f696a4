#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/singalong/livesession.h"
#include "melodra/workspace/headless.h"
#include "support/fake_capture.h"
#include "tones.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace melodra::singalong {
namespace {

class LiveSessionTest : public ::testing::Test {
  protected:
    LiveSessionTest() {
        written = compiler.compile(window.workspace, "sa ri ga ma | pa", "32").value();
        // The line sung, with a tone at each written pitch.
        capture.recording = testing::tone(kSampleRate, 2.0, [&](double t) {
            auto sample = static_cast<std::int64_t>(t * kSampleRate);
            return contour::pitchAt(written, sample).value_or(0);
        });
    }

    Score finish(LiveSession& session) {
        return session.finish(written, kSampleRate, compiler.saHz(),
                              {compiler.swaras(), compiler.swaras(true)}, {});
    }

    workspace::SilentMessages messages;
    workspace::HeadlessWorkspace window{messages};
    contour::ContourCompiler compiler;
    contour::Contour written;
    melodra::testing::FakeCapture capture;
};

// What the window draws while the piece plays, and the report at its end, are the command
// line's: the same frames, the same score.
TEST_F(LiveSessionTest, WhatIsCapturedPieceByPieceScoresAsTheRecordingDoes) {
    LiveSession session(capture);
    std::string error;
    ASSERT_TRUE(session.start("Fake microphone", error)) << error;
    EXPECT_EQ(capture.opened, "Fake microphone");
    std::size_t seen = 0;
    while (capture.at < capture.recording.size()) {
        auto [first, last] = session.poll();
        EXPECT_EQ(first, seen);
        seen = last;
    }
    Score live = finish(session);
    EXPECT_FALSE(capture.isOpen);
    EXPECT_FALSE(session.running());

    std::vector<PitchFrame> recorded = trackPitch({kSampleRate, capture.recording});
    ASSERT_EQ(session.frames().size(), recorded.size());
    Score offline = scoreSinging(recorded, written, kSampleRate, compiler.saHz(),
                                 {compiler.swaras(), compiler.swaras(true)}, {});
    EXPECT_EQ(summaryOf(live), summaryOf(offline));
    EXPECT_EQ(summaryOf(live), "5 of 5 notes within 20 cents");
    ASSERT_EQ(live.notes.size(), offline.notes.size());
    for (std::size_t k = 0; k < live.notes.size(); ++k) {
        EXPECT_EQ(live.notes[k].deviationCents, offline.notes[k].deviationCents);
    }
}

// A tone that starts at 0.5 s into silence, captured at 44100 Hz in device buffers of 256
// samples: how much later than the tone's start its first frame is there to be drawn, with the
// window's poll interval (20 ms) on top.
TEST_F(LiveSessionTest, ASoundIsThereToDrawWellWithin100Ms) {
    constexpr int kRate = 44100;
    constexpr double kToneStart = 0.5;
    capture.sampleRate = kRate;
    capture.piece = 256;
    capture.recording =
        testing::tone(kRate, 1.0, [](double t) { return t < kToneStart ? 0.0 : 330.0; });
    LiveSession session(capture);
    std::string error;
    ASSERT_TRUE(session.start("", error));
    double heardAfter = -1;
    while (capture.at < capture.recording.size() && heardAfter < 0) {
        auto [first, last] = session.poll();
        for (std::size_t k = first; k < last; ++k) {
            const PitchFrame& frame = session.frames()[k];
            if (frame.voiced() && std::fabs(frame.hz - 330) < 2) {
                heardAfter = static_cast<double>(capture.at) / kRate - kToneStart;
                break;
            }
        }
    }
    ASSERT_GT(heardAfter, 0);
    std::cout << "a tone is there to draw " << heardAfter * 1000 << " ms after it starts\n";
    EXPECT_LT(heardAfter + 0.02, 0.1);
}

TEST_F(LiveSessionTest, NoCaptureDeviceSaysSoAndCapturesNothing) {
    capture.names.clear();
    LiveSession session(capture);
    std::string error;
    EXPECT_FALSE(session.start("", error));
    EXPECT_EQ(error, "no capture device");
    EXPECT_FALSE(session.running());
    EXPECT_EQ(session.poll(), (std::pair<std::size_t, std::size_t>{0, 0}));
}

} // namespace
} // namespace melodra::singalong
