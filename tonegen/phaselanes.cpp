#include "tonegen/phaselanes.h"

#include "tonegen/transpose.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <iterator>

namespace tonegen {

float rewrapPhase(float phase, float period) {
    phase = std::fmod(phase, period);
    if (phase < 0.0f) {
        phase = phase + period;
    }
    if (!(phase >= 0.0f && phase < period)) {
        phase = 0.0f;
    }
    return phase;
}

namespace {

// Where each lane stands in its chain. A lane past its chain's end (or without one) steps at
// pitch 0 in a period of 1 and stays at phase 0: its values are never read.
struct Lanes {
    alignas(32) float pitch[phaseLanes] = {};
    alignas(32) float slope[phaseLanes] = {};
    alignas(32) float increment[phaseLanes] = {};
    alignas(32) float period[phaseLanes] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The sample at which each lane's segment ends, the first of them, and whether any lane is
    // in a glide.
    int64_t end[phaseLanes] = {};
    int64_t nextChange = 0;
    bool glides = false;
    int32_t segment[phaseLanes] = {};
    const PhaseChain* chain[phaseLanes] = {};
    float rate = 1.0f;

    // Moves each lane whose segment ends at sample t on to its next segment with samples.
    void advance(int64_t t) {
        for (int32_t l = 0; l < phaseLanes; ++l) {
            while (end[l] == t) {
                if (chain[l] == nullptr || segment[l] >= chain[l]->segmentCount) {
                    pitch[l] = 0.0f;
                    slope[l] = 0.0f;
                    increment[l] = 0.0f;
                    end[l] = INT64_MAX;
                    break;
                }
                const PhaseSegment& next = chain[l]->segments[segment[l]++];
                pitch[l] = next.pitch;
                slope[l] = next.slope;
                increment[l] = phaseIncrement(next.pitch, period[l], rate);
                end[l] = t + next.count;
            }
        }
        nextChange = *std::min_element(std::begin(end), std::end(end));
        glides = std::any_of(std::begin(slope), std::end(slope), [](float s) { return s != 0.0f; });
    }
};

// The lanes whose phase one subtraction of the period did not bring into [0, period), or
// that fell below 0, rewrapped one by one.
__attribute__((target("avx2"), noinline)) __m256 rewrapLanes(__m256 phase, __m256 period,
                                                             int mask) {
    alignas(32) float values[phaseLanes];
    alignas(32) float periods[phaseLanes];
    _mm256_store_ps(values, phase);
    _mm256_store_ps(periods, period);
    for (int32_t l = 0; l < phaseLanes; ++l) {
        if ((mask >> l & 1) != 0) {
            values[l] = rewrapPhase(values[l], periods[l]);
        }
    }
    return _mm256_load_ps(values);
}

// One sample of every lane: the scalar step's add, compare and subtract.
__attribute__((target("avx2"), always_inline)) inline __m256
stepLanePhases(__m256 phase, __m256 increment, __m256 period) {
    const __m256 zero = _mm256_setzero_ps();
    __m256 sum = _mm256_add_ps(phase, increment);
    __m256 wrapped = _mm256_sub_ps(sum, period);
    __m256 over = _mm256_cmp_ps(sum, period, _CMP_GE_OQ);
    __m256 next = _mm256_blendv_ps(sum, wrapped, over);
    __m256 inside = _mm256_and_ps(_mm256_cmp_ps(wrapped, zero, _CMP_GE_OQ),
                                  _mm256_cmp_ps(wrapped, period, _CMP_LT_OQ));
    __m256 stray = _mm256_or_ps(_mm256_andnot_ps(inside, over),
                                _mm256_andnot_ps(over, _mm256_cmp_ps(sum, zero, _CMP_LT_OQ)));
    int mask = _mm256_movemask_ps(stray);
    if (mask != 0) [[unlikely]] {
        next = rewrapLanes(next, period, mask);
    }
    return next;
}

// Stores eight samples of the eight lanes, held one sample a register, as eight samples of
// each lane in a row.
__attribute__((target("avx2"))) void storeTransposed(__m256* steps, LanePhases& lanes, int64_t t) {
    transposeEight(steps);
    for (int32_t k = 0; k < phaseLanes; ++k) {
        _mm256_storeu_ps(lanes[k] + t, steps[k]);
    }
}

} // namespace

__attribute__((target("avx2"))) void stepPhaseLanesAvx2(const PhaseChain* chains, int32_t count,
                                                        float rate, LanePhases& lanes) {
    Lanes state;
    state.rate = rate;
    int64_t longest = 0;
    for (int32_t l = 0; l < count; ++l) {
        state.chain[l] = &chains[l];
        state.period[l] = chains[l].period;
        longest = std::max(longest, chains[l].length);
    }
    state.advance(0);
    const __m256 rates = _mm256_set1_ps(rate);
    const __m256 ten = _mm256_set1_ps(10.0f);
    const __m256 period = _mm256_load_ps(state.period);
    __m256 phase = _mm256_setzero_ps();
    __m256 steps[8];
    for (int64_t t = 0; t < longest; t += 8) {
        bool whole = t + 8 <= state.nextChange;
        if (whole && !state.glides) {
            __m256 increment = _mm256_load_ps(state.increment);
            for (__m256& step : steps) {
                phase = stepLanePhases(phase, increment, period);
                step = phase;
            }
        } else {
            // Within a glide, or where a lane's segment ends: the pitch of every lane is
            // stepped (a steady one's by 0), and the lanes are moved on at their segment ends.
            __m256 pitch = _mm256_load_ps(state.pitch);
            __m256 slope = _mm256_load_ps(state.slope);
            for (int64_t k = 0; k < 8; ++k) {
                if (t + k == state.nextChange) {
                    _mm256_store_ps(state.pitch, pitch);
                    state.advance(t + k);
                    pitch = _mm256_load_ps(state.pitch);
                    slope = _mm256_load_ps(state.slope);
                }
                pitch = _mm256_add_ps(pitch, slope);
                __m256 increment =
                    _mm256_div_ps(_mm256_div_ps(_mm256_mul_ps(period, pitch), rates), ten);
                phase = stepLanePhases(phase, increment, period);
                steps[k] = phase;
            }
            _mm256_store_ps(state.pitch, pitch);
        }
        storeTransposed(steps, lanes, t);
    }
}

} // namespace tonegen
