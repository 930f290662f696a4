/*
 * Checks buffer allocation and the volume arithmetic without a sound card. The allocator is passed
 * in as a callback, so the test can refuse one chosen request and then give the returned code to
 * FreeBuffers. The volume tests go from bar position to level, to the gain on a sample, and to the
 * choice of a device on a fake output.
 */
#include "melodra/playback/audiobuffers.h"
#include "melodra/playback/volume.h"
#include "support/fake_audio.h"

#include <gtest/gtest.h>

namespace melodra::playback {
namespace {

TEST(AudioBuffers, AllocationGivesTheCodeOfTheFirstFailureAndFreesWhatCameBefore) {
    const struct {
        int failing; // 1..4, 0 none
        int code;
    } cases[] = {{0, 1}, {1, -1}, {2, -3}, {3, -5}, {4, -7}};
    for (const auto& c : cases) {
        AudioBuffers buffers{AudioBuffers::Unallocated{}};
        int calls = 0;
        int code = AllocBuffers(buffers, [&](std::vector<std::int16_t>& b, std::size_t n) {
            // Calls count from 1, so failing 0 refuses nothing; with 3, two buffers are allocated
            // and the third request gives -5.
            return ++calls != c.failing && allocateSamples(b, n);
        });
        EXPECT_EQ(code, c.code);
        if (code == 1) {
            EXPECT_EQ(buffers.playBufA.size() * 2, 200010U);
            EXPECT_EQ(buffers.playBufB.size() * 2, 200010U);
            EXPECT_EQ(buffers.srBuf.size() * 2, 90000U);
            EXPECT_EQ(buffers.beatBuf.size() * 2, 10000U);
        } else {
            EXPECT_EQ(buffers.playBufA.empty(), c.failing <= 1);
        }
        FreeBuffers(buffers, code);
        EXPECT_TRUE(buffers.playBufA.empty() && buffers.playBufB.empty() && buffers.srBuf.empty() &&
                    buffers.beatBuf.empty());
    }
}

TEST(Volume, TheBarsTopPassesSamplesUnchanged) {
    EXPECT_EQ(VolumeLevel(-32767), 65535U);
    EXPECT_EQ(VolumeLevel(32767), 0U);
    EXPECT_EQ(VolumeLevel(0), 32767U);
    // The level rises by two from position 0 to -1, because the negative side counts from 32768:
    // 32768 + 1 is 32769.
    EXPECT_EQ(VolumeLevel(-1), 32769U);
    EXPECT_EQ(deviceVolume(-32767), 0xFFFFFFFFU);
    for (std::int16_t s :
         {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{12345}, std::int16_t{32767}}) {
        EXPECT_EQ(withGain(s, 65535), s);
        EXPECT_EQ(withGain(s, 0), 0);
    }
    // 20000 * 32767 / 65535 is about 9999.8, and the fraction is dropped.
    EXPECT_EQ(withGain(20000, 32767), 9999);
}

TEST(Volume, TheVolumeDeviceIsTheFirstThatTakesTheFormatAndReportsAVolume) {
    // When no volume can be read, device 0 is still chosen but without control; a readable -1 is
    // taken even with no devices listed.
    const struct {
        int devices;
        bool readable;
        int device;
        bool control;
    } cases[] = {{2, true, -1, true}, {2, false, 0, false}, {0, true, -1, true}};
    for (const auto& c : cases) {
        melodra::testing::FakeAudioOut audio;
        audio.devices = c.devices;
        audio.volumeReadable = c.readable;
        VolumeDevice chosen = ChooseVolumeDevice(audio);
        EXPECT_EQ(chosen.volumeDevice, c.device);
        EXPECT_EQ(chosen.volumeControl, c.control);
    }
}

} // namespace
} // namespace melodra::playback
