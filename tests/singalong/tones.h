#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace melodra::singalong::testing {

// A voice-like tone: five harmonics falling off as 1/k, the pitch following a function of
// time (0 for silence); the phase runs on, so that a pitch change does not click.
template <class PitchOf> std::vector<float> tone(int rate, double seconds, PitchOf pitchOf) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double hz = pitchOf(static_cast<double>(i) / rate);
        phase += 2 * std::numbers::pi * hz / rate;
        double value = 0;
        for (int k = 1; k <= 5; ++k) {
            value += std::sin(k * phase) / k;
        }
        samples[i] = hz > 0 ? static_cast<float>(0.3 * value) : 0.0F;
    }
    return samples;
}

} // namespace melodra::singalong::testing
