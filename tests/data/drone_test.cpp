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
    for (const Drone& drone : allDrones()) {
        SCOPED_TRACE(drone.file);
        auto x = readWave(drone.file).samples;
        ASSERT_GT(x.size(), 500U);
        int largestStep = 0;
        for (size_t n = 0; n + 1 < x.size(); ++n) {
            largestStep = std::max(largestStep, std::abs(x[n + 1] - x[n]));
        }
        EXPECT_LE(std::abs(x.front() - x.back()), largestStep);
    }
}

// The strongest partial up to a little above the Sa's octave is the Sa (srMul / 40 Hz) or an
// octave of it, within 5 cents.
TEST(SoundDataDrone, StrongestLowPartialIsTheSruthisSa) {
    for (const Drone& drone : allDrones()) {
        SCOPED_TRACE(drone.file);
        auto x = readWave(drone.file).samples;
        double sa = srMulOf(drone.srIdx) / 40.0;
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
        EXPECT_NEAR(cents - 1200.0 * std::round(cents / 1200.0), 0.0, 5.0)
            << strongest * binHz << " Hz for Sa " << sa << " Hz";
    }
}

// The strongest bin within 20 cents of hz.
int peakBinNear(const std::vector<int16_t>& x, double hz) {
    double binHz = 11025.0 / double(x.size());
    int strongest = 0;
    double strongestMagnitude = -1.0;
    for (int k = int(hz * 0.988 / binHz); k <= int(hz * 1.012 / binHz) + 1; ++k) {
        double m = binMagnitude(x, k);
        if (m > strongestMagnitude) {
            strongestMagnitude = m;
            strongest = k;
        }
    }
    return strongest;
}

// Every string's first partials lie where the tuning puts them: the lower Sa, the middle Sa and
// the low string (Pa 3/4, Ma 2/3, Ni 15/16 of the middle Sa), each within 5 cents.
TEST(SoundDataDrone, EachStringsPartialsFollowTheTuning) {
    for (const Drone& drone : allDrones()) {
        SCOPED_TRACE(drone.file);
        auto x = readWave(drone.file).samples;
        double binHz = 11025.0 / double(x.size());
        double sa = srMulOf(drone.srIdx) / 40.0;
        scale::LowStringRatio low = scale::lowStringRatio(drone.tuning);
        for (double ratio : {0.5, 1.0, double(low.numerator) / low.denominator}) {
            for (int h = 1; h <= 6; ++h) {
                double hz = sa * ratio * h;
                double cents = 1200.0 * std::log2(peakBinNear(x, hz) * binHz / hz);
                EXPECT_NEAR(cents, 0.0, 5.0) << "partial " << h << " of " << ratio << " x Sa";
            }
        }
    }
}

// The Ma and Ni drones have no Pa string left (what is near its pitch is the other partials'
// spread, more than 26 dB below it), and sound as loud as the Pa drone, within 1 dB.
TEST(SoundDataDrone, TheMaAndNiDronesReplaceThePaStringAtTheSameLevel) {
    auto rms = [](const std::vector<int16_t>& x) {
        double sum = 0.0;
        for (int16_t v : x) {
            sum += double(v) * v;
        }
        return std::sqrt(sum / double(x.size()));
    };
    for (const Drone& drone : allDrones()) {
        if (drone.tuning == scale::DroneTuning::Pa) {
            continue;
        }
        SCOPED_TRACE(drone.file);
        auto x = readWave(drone.file).samples;
        auto pa = readWave(droneFile(drone.srIdx)).samples;
        EXPECT_NEAR(20.0 * std::log10(rms(x) / rms(pa)), 0.0, 1.0);
        double paHz = srMulOf(drone.srIdx) / 40.0 * 3.0 / 4.0;
        double paHere = binMagnitude(x, peakBinNear(x, paHz));
        double paThere = binMagnitude(pa, peakBinNear(pa, paHz));
        EXPECT_LT(paHere, 0.05 * paThere);
    }
}

} // namespace
} // namespace melodra::data::test
