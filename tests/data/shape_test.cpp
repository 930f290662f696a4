#include "sounddata.h"
#include "soundfiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace melodra::data::test {
namespace {

int peakOf(const std::vector<int16_t>& row) {
    int peak = 0;
    for (int16_t s : row) {
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

// Mean absolute slope relative to mean absolute value: grows with the share of high partials.
double brightness(const std::vector<int16_t>& row) {
    double slope = 0.0;
    double level = 0.0;
    for (size_t l = 0; l < row.size(); ++l) {
        // The index wraps because a row is one cycle that repeats, so the step from its last
        // sample to its first counts too. A silent row would divide zero by zero.
        slope += std::abs(row[(l + 1) % row.size()] - row[l]);
        level += std::abs(row[l]);
    }
    return slope / level;
}

TEST(SoundDataShape, WaveTablesHaveTheLayoutTheLoaderReads) {
    for (const Instrument& in : instruments()) {
        SCOPED_TRACE(in.file);
        Table t = readTable(in.file, in.waveforms);
        ASSERT_TRUE(t.complete);
        EXPECT_EQ(t.stages, in.stages);
        ASSERT_EQ(int(t.waves.size()), in.waveforms);
        for (int length : t.lengths) {
            EXPECT_GE(length, 2);
            EXPECT_LE(length, 80);
        }
    }
}

TEST(SoundDataShape, PluckedNotesDecayToSilenceAndLoseTheirHighPartialsFirst) {
    for (auto [file, waveforms] : {std::pair{"vnm16f.tbn", 11}, std::pair{"tlpa2.tbn", 1}}) {
        SCOPED_TRACE(file);
        Table t = readTable(file, waveforms);
        for (int k = 0; k < waveforms; ++k) {
            const auto& stages = t.waves[k];
            EXPECT_EQ(peakOf(stages.back()), 0) << "waveform " << k;
            // The last pair is left out: with six stages i runs from 0 to 3, so the silent stage 5
            // never reaches brightness().
            for (int i = 0; i + 2 < t.stages; ++i) {
                EXPECT_GT(peakOf(stages[i]), peakOf(stages[i + 1])) << "waveform " << k;
                // (a pure tone stays as it is, up to rounding)
                EXPECT_GE(brightness(stages[i]) * 1.01, brightness(stages[i + 1]))
                    << "waveform " << k << " stage " << i;
            }
        }
    }
}

TEST(SoundDataShape, FluteNotesRiseFromAndReleaseToSilenceAroundASteadyTone) {
    for (const char* file : {"flm16.tbn", "flhhm5.tbn"}) {
        SCOPED_TRACE(file);
        Table t = readTable(file, 11);
        for (const auto& stages : t.waves) {
            EXPECT_EQ(peakOf(stages[0]), 0);
            // The steady tone is held by two identical stages; stage 3 then falls, but stays above
            // half of their peak.
            EXPECT_EQ(stages[1], stages[2]);
            EXPECT_LT(peakOf(stages[3]), peakOf(stages[2]));
            EXPECT_GT(peakOf(stages[3]), peakOf(stages[2]) / 2);
            EXPECT_EQ(peakOf(stages[4]), 0);
        }
    }
}

TEST(SoundDataShape, DronesAreCanonicalWavesThatFitThePlayersBuffer) {
    for (const Drone& drone : allDrones()) {
        const char* file = drone.file.c_str();
        SCOPED_TRACE(file);
        auto bytes = fileBytes(file);
        long data = long(bytes.size()) - 44;
        ASSERT_GE(data, 1000);
        EXPECT_LE(data, 90000);
        EXPECT_EQ(data % 2, 0);
        EXPECT_TRUE(isCanonicalHeader(readWave(file).header, data));
    }
}

TEST(SoundDataShape, BeatFileHoldsFourteenStrokesAfterItsHeader) {
    auto bytes = fileBytes(kBeatFile);
    // 44 header bytes and 14 strokes of 3000 two-byte samples: 44 + 14 * 6000 = 84044.
    ASSERT_EQ(bytes.size(), 84044U);
    EXPECT_TRUE(isCanonicalHeader(readWave(kBeatFile).header, 84000));
    // The strokes for -1 to 10 come first and those for -3 and -2 follow them; the last starts at
    // 78044 and ends with the file.
    EXPECT_EQ(strokeOffset(-1), 44);
    EXPECT_EQ(strokeOffset(10), 66044);
    EXPECT_EQ(strokeOffset(-3), 72044);
    EXPECT_EQ(strokeOffset(-2), 78044);
}

} // namespace
} // namespace melodra::data::test
