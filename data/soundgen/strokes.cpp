#include "strokes.h"

#include "period.h"

#include <cmath>
#include <numbers>

namespace melodra::data {
namespace {

constexpr double kHighestPartialHz = 4800.0;
constexpr int kRiseSamples = 6;
constexpr int kFadeSamples = 300;
// Near full scale: the players add the strokes at six tenths of this over the music.
constexpr double kStrokePeak = 32000.0;

} // namespace

std::vector<int16_t> beatStroke(double saHz) {
    // The head of a tuned drum rings in nearly harmonic modes; each mode has a fast part (the
    // slap) and a slower ring, and higher modes die sooner.
    std::vector<double> stroke(kStrokeSamples, 0.0);
    for (int k = 1; k * saHz < kHighestPartialHz; ++k) {
        double amplitude = k == 1 ? 1.0 : 0.4 / (k - 1);
        double fast = 300.0 / std::sqrt(k);
        double slow = 700.0 / std::pow(k, 0.8);
        // Spread phases keep the partials from piling up into one tall first peak.
        double phase = std::numbers::pi * k * k / 7.0;
        for (int n = 0; n < kStrokeSamples; ++n) {
            double env = 0.6 * std::exp(-n / fast) + 0.4 * std::exp(-n / slow);
            double turns = k * saHz * n / kRate;
            stroke[n] += amplitude * env * std::sin(2.0 * std::numbers::pi * turns + phase);
        }
    }
    for (int n = 0; n < kStrokeSamples; ++n) {
        if (n < kRiseSamples) {
            stroke[n] *= 0.5 * (1.0 - std::cos(std::numbers::pi * n / kRiseSamples));
        }
        int left = kStrokeSamples - 1 - n;
        if (left < kFadeSamples) {
            stroke[n] *= 0.5 * (1.0 - std::cos(std::numbers::pi * left / kFadeSamples));
        }
    }
    return quantized(stroke, kStrokePeak / peakOf(stroke));
}

} // namespace melodra::data
