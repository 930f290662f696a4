#include "period.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace melodra::data {
namespace {

// Weight of heard partial n of a period of kPeriod samples read with linear interpolation.
double interpolationWeight(int n) {
    // Handled apart because n = 0 would divide zero by zero below; other multiples of the period
    // length have no weight.
    if (n % kPeriod == 0) {
        return n == 0 ? 1.0 : 0.0;
    }
    double x = std::numbers::pi * n / kPeriod;
    double sinc = std::sin(x) / x;
    return sinc * sinc;
}

} // namespace

std::vector<double> periodOf(const Spectrum& amps) {
    std::vector<double> period(kPeriod, 0.0);
    for (size_t h = 1; h < amps.size(); ++h) {
        if (amps[h] == 0.0) {
            continue;
        }
        for (int l = 0; l < kPeriod; ++l) {
            period[l] += amps[h] * std::sin(2.0 * std::numbers::pi * double(h) * l / kPeriod);
        }
    }
    return period;
}

Spectrum lowPeakSigns(const Spectrum& amps) {
    Spectrum signs(amps.size(), 1.0);
    std::vector<double> sum(kPeriod, 0.0);
    for (size_t h = 1; h < amps.size(); ++h) {
        if (amps[h] == 0.0) {
            continue;
        }
        std::vector<double> partial(kPeriod);
        for (int l = 0; l < kPeriod; ++l) {
            partial[l] = amps[h] * std::sin(2.0 * std::numbers::pi * double(h) * l / kPeriod);
        }
        double up = 0.0;
        double down = 0.0;
        for (int l = 0; l < kPeriod; ++l) {
            up = std::max(up, std::abs(sum[l] + partial[l]));
            down = std::max(down, std::abs(sum[l] - partial[l]));
        }
        // A tie keeps +1, so the first non-zero harmonic, tried against an empty sum, is never
        // flipped.
        signs[h] = down < up ? -1.0 : 1.0;
        for (int l = 0; l < kPeriod; ++l) {
            sum[l] += signs[h] * partial[l];
        }
    }
    return signs;
}

void keepBelowNyquist(Spectrum& amps, double topHz, double marginDb) {
    for (size_t h = 1; h < amps.size(); ++h) {
        if (double(h) * topHz >= kNyquist || 2 * int(h) >= kPeriod) {
            amps[h] = 0.0;
        }
    }
    // Weakening the strongest partial lowers the limit of the others, so the pass is repeated
    // until the strongest stays as it is.
    double previous = -1.0;
    for (;;) {
        double strongest = 0.0;
        for (size_t h = 1; h < amps.size(); ++h) {
            strongest = std::max(strongest, amps[h] * interpolationWeight(int(h)));
        }
        if (strongest == previous) {
            return;
        }
        previous = strongest;
        double limit = strongest * std::pow(10.0, -marginDb / 20.0);
        for (size_t h = 1; h < amps.size(); ++h) {
            // The first image, at kPeriod - h, is the strongest of those that fold back.
            int image = kPeriod - int(h);
            double worst = interpolationWeight(image);
            if (image * topHz > kNyquist && amps[h] * worst > limit) {
                amps[h] = limit / worst;
            }
        }
    }
}

double taper(double x, double from, double to) {
    // Both ends return early, so equal bounds never reach the division; halfway between them the
    // result is 0.5.
    if (x <= from) {
        return 1.0;
    }
    if (x >= to) {
        return 0.0;
    }
    return 0.5 * (1.0 + std::cos(std::numbers::pi * (x - from) / (to - from)));
}

double peakOf(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

std::vector<int16_t> quantized(const std::vector<double>& samples, double scale) {
    std::vector<int16_t> out;
    out.reserve(samples.size());
    for (double s : samples) {
        double v = std::clamp(std::round(s * scale), -32767.0, 32767.0);
        out.push_back(int16_t(v));
    }
    return out;
}

} // namespace melodra::data
