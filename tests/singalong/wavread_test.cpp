#include "melodra/singalong/wavread.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace melodra::singalong {
namespace {

namespace fs = std::filesystem;

std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return out;
}

std::string wave(int code, int channels, int rate, int bits, const std::string& data,
                 std::uint32_t dataSize) {
    std::string fmt = le(code, 2) + le(channels, 2) + le(rate, 4) +
                      le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) + le(bits, 2);
    std::string body = "WAVEfmt " + le(16, 4) + fmt + "LIST" + le(3, 4) + "abc" + '\0' + "data" +
                       le(dataSize, 4) + data;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

class WavReadTest : public ::testing::Test {
  protected:
    WavReadResult read(const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        return readWav(path.string());
    }
    melodra::testing::TempFolder folder;
    const fs::path path = folder / "take.wav";
};

TEST_F(WavReadTest, EverySampleFormatReadsToTheSameValues) {
    float half = 0.5F;
    std::uint32_t halfBits = 0;
    std::memcpy(&halfBits, &half, sizeof half);
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"16-bit", wave(1, 1, 11025, 16, le(0x4000, 2) + le(0xC000, 2), 4)},
        {"8-bit", wave(1, 1, 11025, 8, std::string{'\xC0', '\x40'}, 2)},
        {"24-bit", wave(1, 1, 11025, 24, le(0x400000, 3) + le(0xC00000, 3), 6)},
        {"32-bit", wave(1, 1, 11025, 32, le(0x40000000, 4) + le(0xC0000000, 4), 8)},
        {"float", wave(3, 1, 11025, 32, le(halfBits, 4) + le(halfBits | 0x80000000U, 4), 8)},
        {"stereo, averaged",
         wave(1, 2, 11025, 16, le(0x6000, 2) + le(0x2000, 2) + le(0xA000, 2) + le(0xE000, 2), 8)},
        // A recorder that stopped before it wrote the sizes.
        {"size unwritten", wave(1, 1, 11025, 16, le(0x4000, 2) + le(0xC000, 2), 0xFFFFFFFFU)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavReadResult result = read(c.file);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.sound.rate, 11025);
        ASSERT_EQ(result.sound.samples.size(), 2U);
        EXPECT_NEAR(result.sound.samples[0], 0.5, 0.01);
        EXPECT_NEAR(result.sound.samples[1], -0.5, 0.01);
    }
}

TEST_F(WavReadTest, WhatIsNoUsableWaveSaysWhy) {
    struct Case {
        std::string file;
        const char* says;
    } cases[] = {
        {"", "is not a WAVE file"},
        {std::string("RIFF\x04\0\0\0WAVE", 12), "has no sound format or no sound data"},
        {wave(2, 1, 11025, 4, "\x12\x34", 2), "holds not PCM"},
        {wave(1, 0, 11025, 16, "\x12\x34", 2), "an unusable channel count or sample rate"},
        {wave(1, 1, 0, 16, "\x12\x34", 2), "an unusable channel count or sample rate"},
    };
    for (const Case& c : cases) {
        WavReadResult result = read(c.file);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        EXPECT_TRUE(result.sound.samples.empty());
    }
    fs::remove(path);
    EXPECT_EQ(readWav(path.string()).error, "it cannot be read");
}

} // namespace
} // namespace melodra::singalong
