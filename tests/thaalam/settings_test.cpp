/*
 * Pins down the starting values of ThaalamSettings and the arithmetic behind them: tempo and nadai
 * to samples per aksharam, and drone pitch to the byte offset of a tone in the beat sound file. It
 * also checks that changing the thaalam type changes the number of active beats but not the stored
 * pattern.
 */
#include "melodra/thaalam/settings.h"

#include <gtest/gtest.h>

namespace melodra::thaalam {
namespace {

TEST(ThaalamSettings, StartsReadyForAadhiWithManualBeats) {
    ThaalamSettings settings;
    EXPECT_EQ(settings.thaalamType, ThaalamType::Manual);
    EXPECT_EQ(settings.patternLength, 8);
    std::vector<int> pattern(settings.beatPattern.begin(), settings.beatPattern.begin() + 8);
    EXPECT_EQ(pattern, (std::vector<int>{1, 2, 2, 2, 1, 2, 1, 2}));
    EXPECT_EQ(settings.activeBeatCount, 0);
    EXPECT_FLOAT_EQ(settings.samplesPerAksharam, samplesPerAksharam(32, 4));
    EXPECT_EQ(settings.beatSoundOffsets[1], beatToneOffset(2));
    EXPECT_EQ(settings.beatSoundOffsets[3], 44);
}

// Hundredths of a second per note, times 11025 samples a second, times the notes: 0.20 * 11025 * 3
// = 6615.
TEST(ThaalamSettings, SamplesPerAksharamFollowTempoAndNadai) {
    EXPECT_FLOAT_EQ(samplesPerAksharam(32, 4), 14112.0F);
    EXPECT_FLOAT_EQ(samplesPerAksharam(20, 3), 6615.0F);
    EXPECT_FLOAT_EQ(samplesPerAksharam(100, 8), 88200.0F);
}

// Tones are 6000 bytes long and follow a 44-byte header. Pitches -1 to 10 fill the first twelve
// places, so pitch 0 lies at 44 + 6000; -3 and -2 take the last two, and -2 ends exactly at the
// upper limit.
TEST(ThaalamSettings, BeatToneOffsetsStayInsideTheFileData) {
    EXPECT_EQ(beatToneOffset(0), 6044);
    EXPECT_EQ(beatToneOffset(-1), 44);
    EXPECT_EQ(beatToneOffset(10), 66044);
    // The two lowest pitches have their tones after the others.
    EXPECT_EQ(beatToneOffset(-3), 72044);
    EXPECT_EQ(beatToneOffset(-2), 78044);
    for (int s = -3; s <= 10; ++s) {
        EXPECT_GE(beatToneOffset(s), 44) << s;
        EXPECT_LE(beatToneOffset(s) + 6000, 44 + 14 * 6000) << s;
    }
}

TEST(ThaalamSettings, SruthiChoiceMovesBeatAndCountSound) {
    ThaalamSettings settings;
    setBeatSoundOffsets(settings, -3);
    EXPECT_EQ(settings.beatSoundOffsets[1], 72044);
    EXPECT_EQ(settings.beatSoundOffsets[2], 72044);
    // The third sound does not follow the drone and stays at the start of the data.
    EXPECT_EQ(settings.beatSoundOffsets[3], 44);
}

TEST(ThaalamSettings, OnlyAutoRunsBeatsAndTheTypeNeverTouchesThePattern) {
    ThaalamSettings settings;
    setThaalamType(settings, ThaalamType::Auto);
    EXPECT_EQ(settings.activeBeatCount, 8);
    setThaalamType(settings, ThaalamType::None);
    EXPECT_EQ(settings.activeBeatCount, 0);
    EXPECT_EQ(settings.patternLength, 8);
    setThaalamType(settings, ThaalamType::Manual);
    EXPECT_EQ(settings.activeBeatCount, 0);
}

} // namespace
} // namespace melodra::thaalam
