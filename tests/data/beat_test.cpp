#include "pitches.h"
#include "sounddata.h"
#include "soundfiles.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

namespace melodra::data::test {
namespace {

std::vector<int16_t> strokeOf(const std::vector<uint8_t>& file, int srIdx) {
    std::vector<int16_t> stroke;
    for (long at = strokeOffset(srIdx); at < strokeOffset(srIdx) + 2 * kStrokeSamples; at += 2) {
        stroke.push_back(s16(file, size_t(at)));
    }
    return stroke;
}

int peakIn(const std::vector<int16_t>& x, int from, int to) {
    int level = 0;
    for (int n = from; n < to; ++n) {
        level = std::max(level, std::abs(int(x[n])));
    }
    return level;
}

// What sounds just before a cut.
int levelBefore(const std::vector<int16_t>& x, int cut) {
    return peakIn(x, cut - 30, cut);
}

double spectrumAt(const std::vector<int16_t>& x, double hz) {
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * hz / 11025.0);
    std::complex<double> turn = 1.0;
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < x.size(); ++n) {
        double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * n / double(x.size()));
        sum += hann * x[n] * turn;
        turn *= step;
    }
    return std::abs(sum);
}

// The frequency of the strongest partial within two octaves of hz: a 4-cent search, then a
// half-cent one around its best.
double strongestNear(const std::vector<int16_t>& x, double hz) {
    auto bestIn = [&](double from, double to, double step) {
        double bestCents = from;
        double best = 0.0;
        for (double cents = from; cents <= to; cents += step) {
            double m = spectrumAt(x, hz * std::pow(2.0, cents / 1200.0));
            if (m > best) {
                best = m;
                bestCents = cents;
            }
        }
        return bestCents;
    };
    double coarse = bestIn(-2400.0, 2400.0, 4.0);
    return hz * std::pow(2.0, bestIn(coarse - 4.0, coarse + 4.0, 0.5) / 1200.0);
}

TEST(SoundDataBeats, EachStrokeRingsOnItsDronesSa) {
    auto file = fileBytes(kBeatFile);
    ASSERT_EQ(file.size(), 84044U);
    for (int srIdx = -3; srIdx <= 10; ++srIdx) {
        SCOPED_TRACE(srIdx);
        auto stroke = strokeOf(file, srIdx);
        double sa = srMulOf(srIdx) / 20.0;
        double bestHz = strongestNear(stroke, sa);
        double cents = 1200.0 * std::log2(bestHz / sa);
        EXPECT_NEAR(cents - 1200.0 * std::round(cents / 1200.0), 0.0, 5.0) << bestHz << " Hz";
    }
}

// The count sound is the first 200 samples and the beat lengths are 500, 1300, 1500 and 2500:
// the attack lies inside the first 200, and by each later cut the stroke has died down enough
// that stopping it there is no click.
TEST(SoundDataBeats, StrokesCarryTheirAttackEarlyAndEndQuietlyAtEveryCut) {
    auto file = fileBytes(kBeatFile);
    ASSERT_EQ(file.size(), 84044U);
    const std::pair<int, double> cuts[] = {{500, 0.35}, {1300, 0.1}, {1500, 0.08}, {2500, 0.03}};
    for (int srIdx = -3; srIdx <= 10; ++srIdx) {
        SCOPED_TRACE(srIdx);
        auto stroke = strokeOf(file, srIdx);
        int peak = peakIn(stroke, 0, kStrokeSamples);
        EXPECT_EQ(peakIn(stroke, 0, 200), peak);
        EXPECT_EQ(stroke.front(), 0);
        for (auto [cut, share] : cuts) {
            EXPECT_LE(levelBefore(stroke, cut), share * peak) << "cut at " << cut;
        }
        EXPECT_LE(std::abs(stroke.back()), peak / 100);
    }
}

} // namespace
} // namespace melodra::data::test
