#pragma once

#include "tonegen/tonegen.h"

#include <cstdint>

namespace tonegen {

// The phase step of a sample at the given pitch (tenths of a hertz) in a table of the given
// period: period * pitch / rate / 10, in this order.
inline float phaseIncrement(float pitch, float period, float rate) {
    return period * pitch / rate / 10.0f;
}

// A phase that one subtraction of the period did not bring into [0, period), or one below 0,
// taken into it; only a pitch no phrase can hold (negative, or above the rate) needs this.
float rewrapPhase(float phase, float period);

// One sample's step of the phase: the increment added, and the period subtracted once the
// phase reaches it.
inline float stepPhase(float phase, float increment, float period) {
    phase = phase + increment;
    if (phase >= period) {
        phase = phase - period;
        if (!(phase >= 0.0f && phase < period)) {
            phase = rewrapPhase(phase, period);
        }
    } else if (phase < 0.0f) {
        phase = rewrapPhase(phase, period);
    }
    return phase;
}

// One stretch of a phrase's phase chain. Each of its samples first adds slope to the pitch,
// then advances the phase by phaseIncrement(pitch), subtracting the period once the phase
// reaches it (rewrapPhase when that is not enough). A steady note has slope 0.
struct PhaseSegment {
    int64_t count;
    float pitch; // before the first sample
    float slope;
};

// The phase chain of one phrase, from phase 0 at its first sample.
struct PhaseChain {
    float period;
    int64_t length; // the sum of the segments' counts
    int32_t segmentCount;
    PhaseSegment segments[2 * TONEGEN_NOTES_MAX];
};

// Phrases whose chains are stepped together, one in each lane of an AVX2 register, and the
// longest chain a lane holds.
inline constexpr int32_t phaseLanes = 8;
inline constexpr int64_t laneSamples = int64_t{1} << 16;
using LanePhases = float[phaseLanes][laneSamples];

// Steps chains[0 .. count - 1] (count at most phaseLanes, each length at most laneSamples)
// together: lanes[l][t] becomes the phase of chain l's sample t, each value as the chain's own
// serial float steps give it.
void stepPhaseLanesAvx2(const PhaseChain* chains, int32_t count, float rate, LanePhases& lanes);

} // namespace tonegen
