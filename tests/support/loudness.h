#pragma once

// Integrated loudness of 16-bit mono samples as ITU-R BS.1770 measures it: K-weighting (a
// high shelf near 1.7 kHz and a high pass near 38 Hz, here by the bilinear transform of the
// analogue prototypes, so any sample rate works), mean squares over 400 ms blocks that overlap
// by 75 %, an absolute gate at -70 LKFS and a relative gate 10 LU below the loudness of the
// blocks that pass the first.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace melodra::testing {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0;
    double z2 = 0.0;

    double operator()(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

inline std::vector<double> kWeighted(const std::vector<int16_t>& samples, double rate) {
    double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    double q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q + k * k) / a0};
    k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    std::vector<double> out;
    out.reserve(samples.size());
    for (int16_t s : samples) {
        out.push_back(highPass(shelf(s / 32768.0)));
    }
    return out;
}

// LKFS (LUFS) of the samples; -INFINITY when no block passes the gates.
inline double integratedLoudness(const std::vector<int16_t>& samples, double rate = 11025.0) {
    std::vector<double> weighted = kWeighted(samples, rate);
    const size_t block = static_cast<size_t>(std::lround(0.4 * rate));
    const size_t step = block / 4;
    std::vector<double> powers;
    for (size_t start = 0; start + block <= weighted.size(); start += step) {
        double sum = 0.0;
        for (size_t n = start; n < start + block; ++n) {
            sum += weighted[n] * weighted[n];
        }
        powers.push_back(sum / static_cast<double>(block));
    }
    auto loudnessOf = [](double power) { return -0.691 + 10.0 * std::log10(power); };
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double power : powers) {
            if (power > 0.0 && loudnessOf(power) > gate) {
                sum += power;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) {
        return -INFINITY;
    }
    double gated = gatedMean(loudnessOf(absolute) - 10.0);
    return gated > 0.0 ? loudnessOf(gated) : -INFINITY;
}

} // namespace melodra::testing
