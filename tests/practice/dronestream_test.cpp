#include "drones.h"
#include "melodra/common/samplerate.h"
#include "melodra/practice/dronestream.h"
#include "support/fake_audio.h"

#include <gtest/gtest.h>

namespace melodra::practice::test {
namespace {

using scale::DroneTuning;

constexpr int kTickSamples = kSampleRate / 100; // the window's 10 ms timer
constexpr int kDeviceBufferSamples = 256;

// The stream ticked as the window's timer does, while the fake device plays.
void run(DroneOnlyStream& stream, melodra::testing::FakeAudioOut& audio, int samples) {
    for (int played = 0; played < samples; played += kTickSamples) {
        audio.advance(kTickSamples);
        ASSERT_TRUE(stream.tick());
    }
}

std::vector<std::int16_t> alone(DroneSound sound, std::size_t count) {
    DroneOnlyRender render(std::move(sound));
    std::vector<std::int16_t> out(count);
    render.render(out);
    return out;
}

TEST(DroneOnlyStream, PlaysTheRenderWithoutAGap) {
    melodra::testing::FakeAudioOut audio;
    DroneOnlyStream stream(audio);
    ASSERT_EQ(stream.start(soundOf(2, DroneTuning::Pa, 5)), 0);
    EXPECT_TRUE(audio.isOpen);
    EXPECT_EQ(audio.pendingSamples(), DroneOnlyStream::kLatencySamples);
    run(stream, audio, 5 * kSampleRate);
    EXPECT_EQ(audio.starved, 0);
    EXPECT_LE(audio.pendingSamples(), DroneOnlyStream::kLatencySamples);
    EXPECT_EQ(audio.played, alone(soundOf(2, DroneTuning::Pa, 5), audio.played.size()));
    stream.stop();
    EXPECT_FALSE(audio.isOpen);
    EXPECT_FALSE(stream.running());
    EXPECT_FALSE(stream.tick());
}

// A change asked for at any moment starts to sound within the samples queued, is in full force
// a fade later, both within 100 ms with the device's own buffer, and makes no step beyond the
// drones' own.
TEST(DroneOnlyStream, AChangeIsHeardWithin100Ms) {
    static_assert(DroneOnlyStream::kLatencySamples + DroneOnlyRender::kFadeSamples +
                      kDeviceBufferSamples <
                  kSampleRate / 10);
    for (int at : {kSampleRate, kSampleRate + 37, kSampleRate + 150}) {
        SCOPED_TRACE(at);
        melodra::testing::FakeAudioOut audio;
        DroneOnlyStream stream(audio);
        ASSERT_EQ(stream.start(soundOf(2, DroneTuning::Pa, 5)), 0);
        run(stream, audio, at);
        std::size_t asked = audio.played.size();
        stream.change(soundOf(5, DroneTuning::Ma, 7));
        run(stream, audio, kSampleRate);
        std::vector<std::int16_t> before = alone(soundOf(2, DroneTuning::Pa, 5), asked + 2000);
        std::size_t first = asked;
        while (audio.played[first] == before[first]) {
            ++first;
        }
        EXPECT_LE(first - asked, std::size_t{DroneOnlyStream::kLatencySamples} + 1);
        int own = std::max(largestStep(before),
                           largestStep(alone(soundOf(5, DroneTuning::Ma, 7), 2 * kSampleRate)));
        EXPECT_LE(largestStep(audio.played), own);
        EXPECT_EQ(audio.starved, 0);
    }
}

TEST(DroneOnlyStream, ALostOrRefusingDeviceEndsIt) {
    melodra::testing::FakeAudioOut audio;
    audio.openCode = playback::kDeviceAllocated;
    DroneOnlyStream stream(audio);
    EXPECT_EQ(stream.start(soundOf(2, DroneTuning::Pa, 5)), playback::kDeviceAllocated);
    EXPECT_FALSE(stream.running());
    audio.openCode = 0;
    ASSERT_EQ(stream.start(soundOf(2, DroneTuning::Pa, 5)), 0);
    audio.advance(500);
    audio.isLost = true;
    EXPECT_FALSE(stream.tick());
    EXPECT_FALSE(stream.running());
    EXPECT_FALSE(audio.isOpen);
}

} // namespace
} // namespace melodra::practice::test
