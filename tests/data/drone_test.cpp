/*
 * Checks each sruthi's drone loop for a smooth join and for the right pitch. The pitch test
 * measures one DFT bin after another and compares the strongest with the Sa computed for that
 * sruthi.
 */
#include "pitches.h"
#include "sounddata.h"
#include "soundfiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace melodra::data::test {
namespace {

// Magnitude of DFT bin k of the whole loop (Goertzel).
double binMagnitude(const std::vector<int16_t>& x, int k) {
    double w = 2.0 * std::numbers::pi * k / double(x.size());
    double coeff = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (int16_t v : x) {
        double s0 = v + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The last two states are enough for the magnitude, so no complex sum is needed.
    return std::sqrt(s1 * s1 + s2 * s2 - coeff * s1 * s2);
}

TEST(SoundDataDrone, LoopsWithoutAClick) {
    for (int srIdx = scale::kSruthiMin; srIdx <= scale::kSruthiMax; ++srIdx) {
        SCOPED_TRACE(droneFile(srIdx));
        auto x = readWave(droneFile(srIdx)).samples;
        ASSERT_GT(x.size(), 500U);
        int largestStep = 0;
        for (size_t n = 0; n + 1 < x.size(); ++n) {
            largestStep = std::max(largestStep, std::abs(x[n + 1] - x[n]));
        }
        // The jump from the last sample back to the first may be no larger than the largest step
        // inside the loop.
        EXPECT_LE(std::abs(x.front() - x.back()), largestStep);
    }
}

// The strongest partial up to a little above the Sa's octave is the Sa (srMul / 40 Hz) or an
// octave of it, within 5 cents.
TEST(SoundDataDrone, StrongestLowPartialIsTheSruthisSa) {
    for (int srIdx = scale::kSruthiMin; srIdx <= scale::kSruthiMax; ++srIdx) {
        SCOPED_TRACE(droneFile(srIdx));
        auto x = readWave(droneFile(srIdx)).samples;
        double sa = srMulOf(srIdx) / 40.0;
        // A repeating loop has partials only at whole multiples of this width, so no window is
        // needed.
        double binHz = 11025.0 / double(x.size());
        int strongest = 0;
        double strongestMagnitude = 0.0;
        for (int k = int(40.0 / binHz); k * binHz < 2.2 * sa; ++k) {
            double m = binMagnitude(x, k);
            if (m > strongestMagnitude) {
                strongestMagnitude = m;
                strongest = k;
            }
        }
        double cents = 1200.0 * std::log2(strongest * binHz / sa);
        // Taking off whole octaves leaves the mistuning: 1203 cents counts as 3.
        EXPECT_NEAR(cents - 1200.0 * std::round(cents / 1200.0), 0.0, 5.0)
            << strongest * binHz << " Hz for Sa " << sa << " Hz";
    }
}

} // namespace
} // namespace melodra::data::test
