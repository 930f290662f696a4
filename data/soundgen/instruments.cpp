#include "instruments.h"

#include "period.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace melodra::data {
namespace {

constexpr int kWaveforms = 11;
// Time constant of a veena string's fundamental at low pitch; higher partials die sooner.
constexpr double kVeenaDecaySeconds = 2.6;
constexpr double kAliasMarginDb = 44.0;

// Scales a waveform's stages together so that its loudest stage peaks at `top`.
std::vector<std::vector<int16_t>> normalized(const std::vector<std::vector<double>>& stages,
                                             double top) {
    double peak = 0.0;
    for (const auto& stage : stages) {
        peak = std::max(peak, peakOf(stage));
    }
    std::vector<std::vector<int16_t>> out;
    out.reserve(stages.size());
    for (const auto& stage : stages) {
        out.push_back(quantized(stage, top / peak));
    }
    return out;
}

// ---- Veena ----------------------------------------------------------------------------------

// The renderer's veena stage points, in seconds; the note is silent from the last one on.
constexpr double kVeenaStageTimes[] = {0.0, 0.12, 0.8, 1.3, 2.2, 4.0};
constexpr int kVeenaStages = 6;
// Highest pitch (Hz) each waveform meets over the three tones, the fine tuning and the highest
// drone; waveforms 5..10 belong to no band and carry the darkening on upwards.
constexpr double kVeenaTop[kWaveforms] = {150,  200,  240,  300,  918, 1100,
                                          1400, 1800, 2300, 2900, 3700};
// A typical pitch of each waveform, for the effects that depend on absolute frequency; the
// waveforms above band 4 decay like it.
constexpr double kVeenaTypical[kWaveforms] = {95, 135, 160, 190, 420, 420, 420, 420, 420, 420, 420};

// Strings lose their higher partials faster (bridge and air losses grow with frequency).
double stringDecaySeconds(double hz) {
    return kVeenaDecaySeconds / (1.0 + std::pow(hz / 400.0, 1.3));
}

Spectrum veenaSpectrum(int wave, double seconds) {
    Spectrum amps(kPeriod / 2, 0.0);
    double typical = kVeenaTypical[wave];
    for (int h = 1; h < kPeriod / 2; ++h) {
        double hz = h * typical;
        double pluckPoint = 0.3 + 0.7 * std::abs(std::sin(std::numbers::pi * h / 7.5));
        double bridge = 1.0 + 0.8 * std::exp(-std::pow(std::log2(hz / 1800.0), 2) / 1.28);
        double twang = seconds == 0.0 ? 1.0 + 0.8 * hz / (hz + 1000.0) : 1.0;
        double band = taper(h * kVeenaTop[wave] / kNyquist, 0.7, 1.0);
        amps[h] = std::pow(h, -0.7) * pluckPoint * bridge * twang * band *
                  std::exp(-seconds / stringDecaySeconds(hz));
    }
    keepBelowNyquist(amps, kVeenaTop[wave], kAliasMarginDb);
    return amps;
}

// ---- Flutes ---------------------------------------------------------------------------------

// Flute 1's band 0 also holds every pitch from 2000 Hz up (to 3664 Hz at the highest drone with
// fine tuning), so it must be a nearly pure tone; bands 1..4 end at their edges.
constexpr double kFluteTop[kWaveforms] = {3700, 682,  1300, 1600, 2000, 2400,
                                          2800, 3200, 3700, 3700, 3700};

Spectrum fluteSpectrum(double topHz) {
    Spectrum amps(kPeriod / 2, 0.0);
    amps[1] = 1.0;
    for (int h = 2; h < kPeriod / 2; ++h) {
        amps[h] = 0.16 * std::pow(h - 1, -1.5);
    }
    keepBelowNyquist(amps, topHz, kAliasMarginDb);
    return amps;
}

// Stages: silence (onset over the first 0.05 s), the steady tone twice (the two middle points
// can overlap in short phrases, and equal rows keep the long cross-fade between them flat), a
// slightly darker and softer release point 0.1 s before the end, silence at the end.
std::vector<std::vector<double>> fluteStages(const Spectrum& steady, double releaseLevel) {
    Spectrum release = steady;
    release[1] *= releaseLevel;
    for (size_t h = 2; h < release.size(); ++h) {
        release[h] *= releaseLevel * 0.6;
    }
    std::vector<double> silence(kPeriod, 0.0);
    return {silence, periodOf(steady), periodOf(steady), periodOf(release), silence};
}

// ---- Third instrument -----------------------------------------------------------------------

constexpr double kPluckedStageTimes[] = {0.0, 0.15, 0.5, 1.0, 1.8, 2.8};
// Its one waveform serves every pitch, up to 1832 Hz: three harmonics at most.
constexpr double kPluckedTop = 1835;

} // namespace

WaveTable veenaTable() {
    WaveTable table;
    for (int wave = 0; wave < kWaveforms; ++wave) {
        std::vector<std::vector<double>> stages;
        stages.reserve(kVeenaStages);
        // One set of signs for every stage, so the cross-fades keep each harmonic's phase.
        Spectrum signs = lowPeakSigns(veenaSpectrum(wave, 0.0));
        for (int i = 0; i < kVeenaStages - 1; ++i) {
            Spectrum amps = veenaSpectrum(wave, kVeenaStageTimes[i]);
            for (size_t h = 0; h < amps.size(); ++h) {
                amps[h] *= signs[h];
            }
            stages.push_back(periodOf(amps));
        }
        stages.emplace_back(kPeriod, 0.0);
        table.waves.push_back(normalized(stages, kVeenaPeak));
    }
    return table;
}

WaveTable fluteTable() {
    WaveTable table;
    for (int wave = 0; wave < kWaveforms; ++wave) {
        table.waves.push_back(
            normalized(fluteStages(fluteSpectrum(kFluteTop[wave]), 0.9), kFlute1Peak));
    }
    return table;
}

WaveTable flute2Table() {
    // A pure tone with a longer, softer release; every waveform is the same so that any band is
    // safe at any pitch.
    Spectrum pure(2, 0.0);
    pure[1] = 1.0;
    WaveTable table;
    table.waves.assign(kWaveforms, normalized(fluteStages(pure, 0.7), kFlute2Peak));
    return table;
}

WaveTable pluckedToneTable() {
    std::vector<std::vector<double>> stages;
    constexpr double level[] = {0.0, 1.0, 0.5, 0.25};
    constexpr double decay[] = {0.0, 1.1, 0.6, 0.35};
    for (double seconds : kPluckedStageTimes) {
        Spectrum amps(4, 0.0);
        if (seconds < kPluckedStageTimes[5]) {
            for (int h = 1; h <= 3; ++h) {
                double strike = seconds == 0.0 && h > 1 ? 1.3 : 1.0;
                amps[h] = level[h] * strike * std::exp(-seconds / decay[h]);
            }
        }
        keepBelowNyquist(amps, kPluckedTop, kAliasMarginDb);
        stages.push_back(periodOf(amps));
    }
    WaveTable table;
    table.waves.push_back(normalized(stages, kVeenaPeak));
    return table;
}

} // namespace melodra::data
