#include "tanpura.h"

#include "period.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace melodra::data {
namespace {

constexpr int kShortestLoop = 43000;
constexpr int kControlStep = 16; // envelopes are computed every 16 samples and interpolated
constexpr double kHighestPartialHz = 5000.0;

struct String {
    int turnsPerLoop; // of its fundamental: its frequency is turnsPerLoop x rate / loop length
    double pluckAt;   // position of its pluck in the loop, 0..1
    double weight;
};

// Loop length and the lower Sa's turns per loop, chosen so that the Sa is as close to saHz as
// the grid of whole turns allows; the lower Sa's turns are a multiple of step, so that the low
// string (3/2 of the lower Sa for Pa, 4/3 for Ma, 15/8 for Ni) makes whole turns too.
std::pair<int, int> loopFor(double lowerSaHz, int step) {
    int bestLength = kMaxDroneSamples;
    int bestTurns = 0;
    double bestError = 1.0;
    for (int length = kShortestLoop; length <= kMaxDroneSamples; ++length) {
        int turns = step * int(std::lround(lowerSaHz * length / kRate / double(step)));
        double error = std::abs(double(turns) * kRate / length / lowerSaHz - 1.0);
        if (error < bestError) {
            bestError = error;
            bestLength = length;
            bestTurns = turns;
        }
    }
    return {bestLength, bestTurns};
}

// Amplitude of one partial `seconds` after its string was plucked: a quick rise, a decay that is
// faster for higher partials, and the bridge's buzz (jivari), a band of partials that swells
// after the pluck and sweeps down from the top of the spectrum as the string rings.
double partialEnvelope(double hz, double seconds) {
    double rise =
        seconds < 0.006 ? 0.5 * (1.0 - std::cos(std::numbers::pi * seconds / 0.006)) : 1.0;
    double decay = std::exp(-seconds / (3.5 / (1.0 + std::pow(hz / 600.0, 1.2))));
    double sweep = std::min(seconds / 2.0, 1.0);
    double buzzCentre = 2800.0 * std::pow(350.0 / 2800.0, sweep);
    double octavesAway = std::log2(hz / buzzCentre);
    double buzz = 3.0 * (1.0 - std::exp(-seconds / 0.05)) *
                  std::exp(-octavesAway * octavesAway / (2.0 * 0.55 * 0.55));
    return rise * decay * (1.0 + buzz);
}

// Envelope of a partial over the loop, every kControlStep samples: the pluck of this cycle plus
// the tails of the plucks of earlier cycles, so the strings ring on across the seam.
std::vector<double> loopedEnvelope(double hz, double amplitude, int pluckSample, int length) {
    int points = length / kControlStep + 2;
    std::vector<double> env(points);
    for (int c = 0; c < points; ++c) {
        int since = ((c * kControlStep - pluckSample) % length + length) % length;
        double sum = 0.0;
        for (int cycle = 0; cycle < 6; ++cycle) {
            sum += partialEnvelope(hz, double(since + cycle * length) / kRate);
        }
        env[c] = amplitude * sum;
    }
    return env;
}

} // namespace

std::vector<int16_t> tanpuraLoop(double saHz, double rmsTarget, scale::LowStringRatio low) {
    // The low string over the lower Sa, in lowest terms: its denominator is the turns' step.
    int numerator = 2 * low.numerator;
    int denominator = low.denominator;
    int common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
    auto [length, lowerTurns] = loopFor(saHz / 2.0, denominator);
    std::vector<double> sine(length);
    for (int j = 0; j < length; ++j) {
        sine[j] = std::sin(2.0 * std::numbers::pi * j / length);
    }
    // The second Sa string is one turn per loop sharp: the two beat slowly, as real strings do.
    const String strings[] = {{numerator * lowerTurns / denominator, 0.03, 0.6},
                              {2 * lowerTurns, 0.23, 0.9},
                              {2 * lowerTurns + 1, 0.43, 0.9},
                              {lowerTurns, 0.63, 1.0}};
    double binHz = double(kRate) / length;
    std::vector<double> loop(length, 0.0);
    for (const String& string : strings) {
        for (int h = 1; h * string.turnsPerLoop * binHz < kHighestPartialHz; ++h) {
            int turns = h * string.turnsPerLoop;
            // The phase belongs to the frequency, so the partials that strings share add up.
            double spread = std::fmod(turns * (turns * 0.5698402910 + 0.7548776662), 1.0);
            long long phase = std::llround(spread * length) % length;
            auto env = loopedEnvelope(turns * binHz, string.weight * std::pow(h, -0.5),
                                      int(string.pluckAt * length), length);
            long long index = phase;
            for (int n = 0; n < length; ++n) {
                int c = n / kControlStep;
                double frac = double(n % kControlStep) / kControlStep;
                double amp = env[c] + (env[c + 1] - env[c]) * frac;
                loop[n] += amp * sine[index];
                index += turns;
                if (index >= length) {
                    index %= length;
                }
            }
        }
    }
    double sumSquares = 0.0;
    for (double s : loop) {
        sumSquares += s * s;
    }
    double scale = rmsTarget / std::sqrt(sumSquares / length);
    scale = std::min(scale, 32000.0 / peakOf(loop));
    return quantized(loop, scale);
}

} // namespace melodra::data
