#include "instruments.h"

#include "period.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace melodra::data {
namespace {

constexpr int kWaveforms = 11;
// Time constant of a veena string's fundamental at low pitch; higher partials die sooner.
constexpr double kVeenaDecaySeconds = 3.4;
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
// drone: bands 0..3 by their edges, then the top band's waveforms 4..10 by their sub-edges.
constexpr double kVeenaTop[kWaveforms] = {150, 200, 240, 300, 300, 362, 436, 526, 634, 764, 918};
// A typical pitch of each waveform (the middle of its range on a log scale), at which its
// harmonics are placed for every effect that depends on absolute frequency.
constexpr double kVeenaTypical[kWaveforms] = {95, 135, 160, 190, 268, 330, 397, 479, 578, 696, 837};
// The bridge's buzz (jivari) at each stage point: a broad band of partials, strong and high at
// the pluck, that sweeps down and fades as the string rings on.
constexpr double kJivariHz[kVeenaStages - 1] = {2600, 1700, 550, 420, 350};
constexpr double kJivariGain[kVeenaStages - 1] = {6.0, 3.0, 0.4, 0.2, 0.1};
constexpr double kBuzzFullBelowHz = 240.0;
// RMS of the ringing stages against the pluck's peak, and the most its own peak may reach of it.
constexpr double kRingShare = 0.45;
constexpr double kRingPeakAtMost = 0.99;
constexpr double kShelfHz = 1700.0;
constexpr double kShelfDb = 4.0;
// The pluck's twang lifts the partials above about this frequency in the first stage.
constexpr double kTwangHz = 1500.0;
// Width of the buzz band, in octaves (standard deviation).
constexpr double kJivariOctaves = 0.6;

// Each note dies away alike, by harmonic number, as a string of this pitch would: a high note
// then rings as long and as loud as a low one.
constexpr double kDecayReferenceHz = 110.0;

// Strings lose their higher partials faster (bridge and air losses grow with frequency).
double stringDecaySeconds(double hz) {
    return kVeenaDecaySeconds / (1.0 + std::pow(hz / 400.0, 1.3));
}

// Harmonic h falls as h^-0.5: its energy per octave is the same at every pitch, so with the buzz
// placed in absolute frequency every waveform, and every pitch on it, is about as bright.
Spectrum veenaSpectrum(int wave, int stage) {
    Spectrum amps(kPeriod / 2, 0.0);
    double typical = kVeenaTypical[wave];
    double seconds = kVeenaStageTimes[stage];
    // Above the middle octave the buzz falls on the few lowest harmonics, where at full strength it
    // would tower over the note's ringing part: it gives way there, keeping the brightness even.
    double buzzShare = std::min(1.0, std::pow(kBuzzFullBelowHz / typical, 3.0));
    for (int h = 1; h < kPeriod / 2; ++h) {
        double hz = h * typical;
        double pluckPoint = 0.3 + 0.7 * std::abs(std::sin(std::numbers::pi * h / 7.5));
        double octaves = std::log2(hz / kJivariHz[stage]);
        double jivari =
            1.0 + kJivariGain[stage] * buzzShare *
                      std::exp(-octaves * octaves / (2.0 * kJivariOctaves * kJivariOctaves));
        double twang = stage == 0 ? 1.0 + 0.8 * hz * hz / (hz * hz + kTwangHz * kTwangHz) : 1.0;
        double band = taper(h * kVeenaTop[wave] / kNyquist, 0.7, 1.0);
        amps[h] = std::pow(h, -0.5) * pluckPoint * jivari * twang * band *
                  std::exp(-seconds / stringDecaySeconds(h * kDecayReferenceHz));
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

// A listener's weighting of a partial: a high shelf, +4 dB from about 1.7 kHz up, as loudness
// meters (ITU-R BS.1770) weigh it.
double heardWeight(double hz) {
    double x = hz / kShelfHz;
    double high = std::pow(10.0, kShelfDb / 20.0);
    return std::sqrt((1.0 + high * high * x * x) / (1.0 + x * x));
}

// RMS of a period of these partials, weighted as heard, with harmonic h at h x the pitch.
double heardRms(const Spectrum& amps, double pitch) {
    double sum = 0.0;
    for (size_t h = 1; h < amps.size(); ++h) {
        double a = amps[h] * heardWeight(double(h) * pitch);
        sum += a * a / 2.0;
    }
    return std::sqrt(sum);
}

// Scales the stages after the pluck together so that the ringing stages 1 and 2 (their mean
// power), weighted as heard, have the same RMS against the pluck's peak on every waveform: the
// waveforms peak alike, and so they also ring alike loud, however much of the pluck's peak the
// buzz makes. Stage 1 stays below the pluck's peak.
void ringAtPluckShare(std::vector<std::vector<double>>& stages, const Spectrum& ring1,
                      const Spectrum& ring2, double pitch) {
    double ring = std::hypot(heardRms(ring1, pitch), heardRms(ring2, pitch)) / std::sqrt(2.0);
    double pluck = peakOf(stages[0]);
    double scale = std::min(kRingShare * pluck / ring, kRingPeakAtMost * pluck / peakOf(stages[1]));
    for (size_t i = 1; i < stages.size(); ++i) {
        for (double& s : stages[i]) {
            s *= scale;
        }
    }
}

} // namespace

WaveTable veenaTable() {
    WaveTable table;
    for (int wave = 0; wave < kWaveforms; ++wave) {
        std::vector<std::vector<double>> stages;
        stages.reserve(kVeenaStages);
        // One set of signs for every stage, so the cross-fades keep each harmonic's phase.
        Spectrum signs = lowPeakSigns(veenaSpectrum(wave, 0));
        // From one stage to the next every partial falls at least as much as the one below it,
        // also where the buzz of the later stage would lift it (or the aliasing limit held it
        // down before): the note only darkens, and the buzz sweeps down as the partials above
        // it die away.
        std::vector<Spectrum> used;
        for (int i = 0; i < kVeenaStages - 1; ++i) {
            Spectrum amps = veenaSpectrum(wave, i);
            if (i > 0) {
                const Spectrum& before = used.back();
                double fall = amps[1] / before[1];
                for (size_t h = 2; h < amps.size(); ++h) {
                    if (before[h] > 0.0) {
                        fall = std::min(fall, amps[h] / before[h]);
                        amps[h] = before[h] * fall;
                    }
                }
            }
            used.push_back(amps);
            for (size_t h = 0; h < amps.size(); ++h) {
                amps[h] *= signs[h];
            }
            stages.push_back(periodOf(amps));
        }
        ringAtPluckShare(stages, used[1], used[2], kVeenaTypical[wave]);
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
    table.waves.push_back(normalized(stages, kPluckedPeak));
    return table;
}

} // namespace melodra::data
