#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace melodra::testing {

// YIN's cumulative mean normalised difference over one window, for lags 1..maxLag.
inline std::vector<double> yinDifference(std::span<const std::int16_t> window, int maxLag) {
    std::vector<double> d(static_cast<std::size_t>(maxLag) + 1, 1.0);
    std::size_t width = window.size() - static_cast<std::size_t>(maxLag);
    double running = 0;
    for (int lag = 1; lag <= maxLag; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < width; ++i) {
            double diff = window[i] - window[i + static_cast<std::size_t>(lag)];
            sum += diff * diff;
        }
        running += sum;
        d[static_cast<std::size_t>(lag)] = running > 0 ? sum * lag / running : 1.0;
    }
    return d;
}

// The lag of the minimum around a lag, refined by a parabola through its neighbours.
inline double refinedMinimum(const std::vector<double>& d, int around, int reach) {
    int best = around;
    for (int lag = around - reach; lag <= around + reach; ++lag) {
        if (lag > 1 && lag + 1 < static_cast<int>(d.size()) &&
            d[static_cast<std::size_t>(lag)] < d[static_cast<std::size_t>(best)]) {
            best = lag;
        }
    }
    auto at = [&](int lag) { return d[static_cast<std::size_t>(lag)]; };
    double denominator = at(best - 1) - 2 * at(best) + at(best + 1);
    double shift = denominator > 0 ? 0.5 * (at(best - 1) - at(best + 1)) / denominator : 0;
    return best + shift;
}

// The fundamental of a steady stretch of sound by YIN: the first dip of the difference below
// the threshold gives the period, and the dip at the largest multiple of it that the window
// holds measures it finely.
inline std::optional<double> yinPitch(std::span<const std::int16_t> window, double rate,
                                      double lowestHz, double threshold = 0.15) {
    int maxLag = static_cast<int>(std::ceil(rate / lowestHz));
    if (window.size() < 2 * static_cast<std::size_t>(maxLag)) {
        return std::nullopt;
    }
    std::vector<double> d = yinDifference(window, maxLag);
    int period = 0;
    for (int lag = 2; lag < maxLag; ++lag) {
        if (d[static_cast<std::size_t>(lag)] < threshold &&
            d[static_cast<std::size_t>(lag)] <= d[static_cast<std::size_t>(lag) + 1]) {
            period = lag;
            break;
        }
    }
    if (period == 0) {
        return std::nullopt;
    }
    double coarse = refinedMinimum(d, period, 1);
    int multiple = static_cast<int>((maxLag - 2) / coarse);
    double fine = refinedMinimum(d, static_cast<int>(std::lround(coarse * multiple)), 2);
    return rate * multiple / fine;
}

} // namespace melodra::testing
