#pragma once

// The partials of a wave-table period as the synthesizer plays it: it reads the period with
// linear interpolation at L x pitch samples per second and writes at 11025 per second, so
// partial n of the period sounds at n x pitch, weighted by the interpolation's sinc^2, and
// every partial above 5512.5 Hz folds back into the audible band.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace melodra::data::test {

inline constexpr double kNyquistHz = 11025 / 2.0;

struct HeardPartials {
    double strongest = 0.0;
    std::vector<double> strongestFrom; // strongestFrom[n]: the strongest partial at n or above
};

inline HeardPartials heardPartials(const std::vector<int16_t>& period) {
    const int length = int(period.size());
    const int highest = 40 * length; // beyond this the interpolation weight is below -80 dB
    std::vector<double> bin(length, 0.0);
    for (int h = 0; h < length; ++h) {
        std::complex<double> sum = 0.0;
        for (int l = 0; l < length; ++l) {
            sum += double(period[l]) * std::polar(1.0, -2.0 * std::numbers::pi * h * l / length);
        }
        bin[h] = std::abs(sum) / length;
    }
    HeardPartials heard;
    heard.strongestFrom.assign(highest + 2, 0.0);
    for (int n = highest; n >= 1; --n) {
        double x = std::numbers::pi * n / length;
        double weight = n % length == 0 ? 0.0 : std::pow(std::sin(x) / x, 2);
        double amplitude = bin[n % length] * weight;
        heard.strongest = std::max(heard.strongest, amplitude);
        heard.strongestFrom[n] = std::max(heard.strongestFrom[n + 1], amplitude);
    }
    return heard;
}

// How far (dB) the strongest partial above Nyquist lies below the strongest partial overall
// when the period plays at pitchHz; a large number when nothing folds back.
inline double aliasMarginDb(const HeardPartials& heard, double pitchHz) {
    size_t first = size_t(std::floor(kNyquistHz / pitchHz)) + 1;
    double folded = first < heard.strongestFrom.size() ? heard.strongestFrom[first] : 0.0;
    if (folded <= 0.0) {
        return 200.0;
    }
    return 20.0 * std::log10(heard.strongest / folded);
}

} // namespace melodra::data::test
