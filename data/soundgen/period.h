#pragma once

#include <cstdint>
#include <vector>

namespace melodra::data {

inline constexpr int kRate = 11025;
inline constexpr double kNyquist = kRate / 2.0;
// The longest period the renderer holds: the longer the period, the weaker the images that its
// linear interpolation adds above the harmonics.
inline constexpr int kPeriod = 80;

// amps[h] is the amplitude of harmonic h (amps[0] is unused).
using Spectrum = std::vector<double>;

// One period of kPeriod samples; every harmonic starts in sine phase, so a note starts at 0.
// A negative amplitude turns its harmonic upside down (still 0 at the start).
std::vector<double> periodOf(const Spectrum& amps);

// Signs (+1 or -1) for the harmonics of amps that keep the period's peak low for its loudness:
// each harmonic in turn takes the sign that gives the lower peak with those before it.
Spectrum lowPeakSigns(const Spectrum& amps);

// Makes a spectrum safe at pitches up to topHz: harmonics at or above Nyquist there are removed,
// and those whose interpolation images would fold back are weakened until every heard partial
// above Nyquist lies at least marginDb below the strongest one.
void keepBelowNyquist(Spectrum& amps, double topHz, double marginDb);

// Raised-cosine fall from 1 at `from` to 0 at `to` (x in any unit).
double taper(double x, double from, double to);

double peakOf(const std::vector<double>& samples);
std::vector<int16_t> quantized(const std::vector<double>& samples, double scale);

} // namespace melodra::data
