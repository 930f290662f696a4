#pragma once

#include "tonegen/breath.h"

#include <cstdint>

namespace tonegen {

// The generator's state n samples on from x: the generator is linear over bits, so n steps are
// a product of its precomputed 2^i-step maps.
uint32_t generatorAfter(uint32_t x, uint64_t n);

// The longest phrase whose noise the lanes work out, the shortest for which they pay, and the
// samples a lane runs before its stretch so that its filters, started from 0, have taken the
// values the serial chain gives them there (they forget their start within a few hundred
// samples).
inline constexpr int64_t breathLaneSamples = int64_t{1} << 16;
inline constexpr int64_t fewestBreathLaneSamples = 4096;
inline constexpr int32_t breathWarmUp = 256;

// The values Breath(start).noise() gives sample after sample for a phrase of `length` samples,
// worked out with the phrase cut into eight stretches, one in each lane of an AVX2 register;
// valid until the next call. Each lane's generator starts exactly where its stretch begins
// less warmUp samples; when its filters after the warm-up differ from where the lane before
// ended, the stretch is worked out again serially from there, so the values are the serial
// chain's in every case. A phrase longer than breathLaneSamples, or a warm-up outside
// 0 .. breathWarmUp, is worked out serially.
const int32_t* breathNoiseAvx2(const BreathState& start, int64_t length,
                               int32_t warmUp = breathWarmUp);

// melody[j] += Breath::scaled(noise[j], levels[j]) for j < count, eight at a time. The noise
// of filters started in range lies within +-65535 and a level of q >= 0 within 0 .. onset,
// so each product, and with it the shift, is exact in 32 bits.
void addBreathAvx2(int64_t* melody, const int32_t* noise, const int32_t* levels, int32_t count);

} // namespace tonegen
