#include "render.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace melodra::data::test {
namespace {

constexpr int kFlute1 = 3;
constexpr int kPureFlute = 4; // the flute stages without the breath

double rmsOf(const std::vector<int>& x, int from, int to) {
    double sum = 0.0;
    for (int n = from; n < to; ++n) {
        sum += double(x[n]) * x[n];
    }
    return std::sqrt(sum / (to - from));
}

double dB(double ratio) {
    return 20.0 * std::log10(ratio);
}

// Flute 1's note less the same table played without the breath: the breath alone.
std::vector<int> breathOf(int pitch, int ticks) {
    NoteRender breathing = renderNote("flm16.tbn", "sr2e.wav", kFlute1, 1, pitch, ticks, 0);
    NoteRender pure = renderNote("flm16.tbn", "sr2e.wav", kPureFlute, 1, pitch, ticks, 0);
    EXPECT_EQ(breathing.samples.size(), pure.samples.size());
    std::vector<int> breath(pure.samples.size());
    for (size_t n = 0; n < breath.size(); ++n) {
        breath[n] = breathing.samples[n] - pure.samples[n];
    }
    return breath;
}

// A soft noise that swells to -20 dB of the steady tone as the note starts and settles to
// -35 dB under it.
TEST(FluteBreath, SwellsAtTheOnsetAndSettlesUnderTheTone) {
    for (int pitch : {2616, 3924, 5232}) {
        SCOPED_TRACE(pitch);
        NoteRender pure = renderNote("flm16.tbn", "sr2e.wav", kPureFlute, 1, pitch, 3200, 0);
        std::vector<int> tone(pure.samples.begin(), pure.samples.end());
        std::vector<int> breath = breathOf(pitch, 3200);
        double steady = rmsOf(tone, kRate / 2, 3 * kRate / 2);
        EXPECT_NEAR(dB(rmsOf(breath, 55, 275) / steady), -20.0, 2.5);
        EXPECT_NEAR(dB(rmsOf(breath, kRate / 2, 3 * kRate / 2) / steady), -35.0, 2.5);
    }
}

// Kept to the band a breath sounds in: little of it near the top of the band, where a
// one-sample difference is largest, nor near 0 Hz.
TEST(FluteBreath, IsBandLimited) {
    std::vector<int> breath = breathOf(2616, 3200);
    std::vector<int> difference(breath.size(), 0);
    std::vector<int> sum(breath.size(), 0);
    for (size_t n = 1; n < breath.size(); ++n) {
        difference[n] = breath[n] - breath[n - 1];
        sum[n] = breath[n] + breath[n - 1];
    }
    int from = kRate / 2;
    int to = 3 * kRate / 2;
    // White noise has the two equal; a breath between 200 Hz and 2 kHz has far less change
    // from sample to sample than sum, and no standing offset.
    EXPECT_LT(rmsOf(difference, from, to), 0.8 * rmsOf(sum, from, to));
    double mean = 0.0;
    for (int n = from; n < to; ++n) {
        mean += breath[n];
    }
    EXPECT_LT(std::abs(mean / (to - from)), 0.1 * rmsOf(breath, from, to));
}

} // namespace
} // namespace melodra::data::test
