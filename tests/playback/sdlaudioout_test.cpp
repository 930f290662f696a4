#include "melodra/playback/sound/sdlaudioout.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace melodra::playback {
namespace {

// Polls until the buffer is done, for at most two seconds.
bool becomesDone(SdlAudioOut& audio, int buffer) {
    for (int k = 0; k < 200; ++k) {
        if (audio.done(buffer)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// SDL's dummy driver takes the samples at the pace of a sound card and plays them nowhere.
TEST(SdlAudioOut, BuffersAreDoneInTurnAndAVolumeChangeKeepsTheCount) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioOut audio;
    ASSERT_EQ(audio.open(), 0);
    std::vector<std::int16_t> a(2205, 1000);
    std::vector<std::int16_t> b(2205, 2000);
    ASSERT_EQ(audio.queue(kBufferA, a.data(), 2 * 2205), 0);
    ASSERT_EQ(audio.queue(kBufferB, b.data(), 2 * 2205), 0);
    EXPECT_FALSE(audio.done(kBufferA));
    EXPECT_FALSE(audio.done(kBufferB));
    audio.setVolume(-1, 0x80008000U); // queued again at half gain
    EXPECT_TRUE(becomesDone(audio, kBufferA));
    EXPECT_TRUE(becomesDone(audio, kBufferB));
    std::uint32_t volume = 0;
    EXPECT_TRUE(audio.readVolume(-1, volume));
    EXPECT_EQ(volume, 0x80008000U);
    ASSERT_EQ(audio.queue(kBufferA, a.data(), 2 * 2205), 0);
    audio.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(audio.done(kBufferA)) << "nothing is taken while paused";
    audio.reset();
    EXPECT_TRUE(audio.done(kBufferA));
    EXPECT_FALSE(audio.lost());
    audio.close();
    EXPECT_NE(audio.queue(kBufferA, a.data(), 2), 0) << "a closed device takes nothing";
}

} // namespace
} // namespace melodra::playback
