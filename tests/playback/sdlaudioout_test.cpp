#include "melodra/playback/sound/sdlaudioout.h"
#include "support/temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <unistd.h>
#include <vector>

namespace melodra::playback {
namespace {

// Polls until the buffer is done, for at most five seconds.
bool becomesDone(SdlAudioOut& audio, int buffer) {
    for (int k = 0; k < 500; ++k) {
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

// SDL's disk driver writes what it takes to a file: after a volume change, what was not yet
// taken comes once, at the new gain, and what was taken is neither repeated nor lost.
TEST(SdlAudioOut, AVolumeChangeRequeuesWhatWasNotPlayedAtTheNewGain) {
    namespace fs = std::filesystem;
    melodra::testing::TempFolder folder;
    const fs::path written = folder / "disk.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", written.c_str(), 1);
    std::vector<std::int16_t> a(2205, 1000);
    std::vector<std::int16_t> b(5512, 3000);
    {
        SdlAudioOut audio;
        ASSERT_EQ(audio.open(), 0);
        ASSERT_EQ(audio.queue(kBufferA, a.data(), 2 * static_cast<int>(a.size())), 0);
        ASSERT_EQ(audio.queue(kBufferB, b.data(), 2 * static_cast<int>(b.size())), 0);
        // The device takes 256 samples at a time: once the first buffer is done, a little of
        // the second has been taken too.
        EXPECT_TRUE(becomesDone(audio, kBufferA));
        audio.setVolume(-1, 0x80008000U);
        EXPECT_TRUE(becomesDone(audio, kBufferB));
        audio.close();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(written, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> heard;
    for (size_t k = 0; k + 1 < bytes.size(); k += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[k]) |
                                                (static_cast<unsigned char>(bytes[k + 1]) << 8));
        if (sample != 0) {
            heard.push_back(sample);
        }
    }
    ASSERT_EQ(heard.size(), a.size() + b.size());
    // Each sample at full gain or at half, and once at half never at full again.
    bool half = false;
    for (size_t k = 0; k < heard.size(); ++k) {
        const std::int16_t full = k < a.size() ? 1000 : 3000;
        half = half || heard[k] == full / 2;
        ASSERT_EQ(heard[k], half ? full / 2 : full) << "sample " << k;
    }
    EXPECT_TRUE(half) << "the volume change reached nothing queued";
}

} // namespace
} // namespace melodra::playback
