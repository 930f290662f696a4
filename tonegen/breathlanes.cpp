#include "tonegen/breathlanes.h"

#include "tonegen/transpose.h"

#include <algorithm>
#include <immintrin.h>

namespace tonegen {
namespace {

constexpr int32_t lanes = 8;
// The generator runs through every nonzero state, 2^32 - 1 of them, before it repeats.
constexpr uint64_t generatorPeriod = 0xffffffffu;
constexpr int32_t jumpPowers = 32;

uint32_t generatorStep(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// The map of x to the generator 2^i steps on, for each power i, as the images of the 32 bits:
// the steps are linear over the bits, so x's image is the sum (xor) of its set bits' images.
struct JumpMaps {
    uint32_t images[jumpPowers][32];

    JumpMaps() {
        for (int32_t bit = 0; bit < 32; ++bit) {
            images[0][bit] = generatorStep(uint32_t{1} << bit);
        }
        for (int32_t power = 1; power < jumpPowers; ++power) {
            for (int32_t bit = 0; bit < 32; ++bit) {
                images[power][bit] = apply(power - 1, images[power - 1][bit]);
            }
        }
    }

    uint32_t apply(int32_t power, uint32_t x) const {
        uint32_t image = 0;
        for (; x != 0; x &= x - 1) {
            image ^= images[power][__builtin_ctz(x)];
        }
        return image;
    }
};

const JumpMaps& jumpMaps() {
    static const JumpMaps maps;
    return maps;
}

// The phrase's noise as the lanes give it (with room for the last lane's run past the phrase's
// end), and each lane's state after its warm-up and at its end.
struct LaneRun {
    int32_t noise[breathLaneSamples + breathWarmUp + 64];
    BreathState warm[lanes];
    BreathState last[lanes];
};

LaneRun laneRun;

// The eight lanes' generators and filters, one lane a state.
struct Lanes {
    __m256i x;
    __m256i bright;
    __m256i brighter;
    __m256i dark;
};

__attribute__((target("avx2"))) Lanes loadLanes(const BreathState* from) {
    alignas(32) int32_t values[4][lanes];
    for (int32_t l = 0; l < lanes; ++l) {
        values[0][l] = static_cast<int32_t>(from[l].generator);
        values[1][l] = from[l].bright;
        values[2][l] = from[l].brighter;
        values[3][l] = from[l].dark;
    }
    auto* rows = reinterpret_cast<const __m256i*>(values);
    return {_mm256_load_si256(rows), _mm256_load_si256(rows + 1), _mm256_load_si256(rows + 2),
            _mm256_load_si256(rows + 3)};
}

__attribute__((target("avx2"))) void storeLanes(const Lanes& state, BreathState* into) {
    alignas(32) int32_t values[4][lanes];
    auto* rows = reinterpret_cast<__m256i*>(values);
    _mm256_store_si256(rows, state.x);
    _mm256_store_si256(rows + 1, state.bright);
    _mm256_store_si256(rows + 2, state.brighter);
    _mm256_store_si256(rows + 3, state.dark);
    for (int32_t l = 0; l < lanes; ++l) {
        into[l] = {static_cast<uint32_t>(values[0][l]), values[1][l], values[2][l], values[3][l]};
    }
}

// Steps the eight lanes from their states in `from`, lane l from phrase position l x stride,
// for `steps` samples (a multiple of 8), each lane making Breath::noise's integer operations:
// lane l's noise of step t into laneRun.noise[l x stride + t], the states after warmUp steps
// into laneRun.warm and at the end into laneRun.last. A lane's warm-up falls on the stretch of
// the lane before it, which is stored later (or, within eight steps, after it) and so stays.
__attribute__((target("avx2"))) void stepLanes(const BreathState* from, int64_t stride,
                                               int64_t steps, int32_t warmUp) {
    Lanes state = loadLanes(from);
    const __m256i middle = _mm256_set1_epi32(32768);
    __m256 noise[lanes];
    for (int64_t t = 0; t < steps; t += lanes) {
        for (int32_t k = 0; k < lanes; ++k) {
            if (t + k == warmUp) {
                storeLanes(state, laneRun.warm);
            }
            __m256i x = state.x;
            x = _mm256_xor_si256(x, _mm256_slli_epi32(x, 13));
            x = _mm256_xor_si256(x, _mm256_srli_epi32(x, 17));
            x = _mm256_xor_si256(x, _mm256_slli_epi32(x, 5));
            state.x = x;
            __m256i white = _mm256_sub_epi32(_mm256_srli_epi32(x, 16), middle);
            state.bright = _mm256_add_epi32(
                state.bright, _mm256_srai_epi32(_mm256_sub_epi32(white, state.bright), 1));
            state.brighter = _mm256_add_epi32(
                state.brighter,
                _mm256_srai_epi32(_mm256_sub_epi32(state.bright, state.brighter), 1));
            state.dark = _mm256_add_epi32(
                state.dark, _mm256_srai_epi32(_mm256_sub_epi32(white, state.dark), 4));
            noise[k] = _mm256_castsi256_ps(_mm256_sub_epi32(state.brighter, state.dark));
        }
        transposeEight(noise);
        for (int32_t l = lanes - 1; l >= 0; --l) {
            _mm256_storeu_ps(reinterpret_cast<float*>(laneRun.noise + l * stride + t), noise[l]);
        }
    }
    storeLanes(state, laneRun.last);
}

} // namespace

uint32_t generatorAfter(uint32_t x, uint64_t n) {
    const JumpMaps& maps = jumpMaps();
    n %= generatorPeriod;
    for (int32_t power = 0; n != 0; ++power, n >>= 1) {
        if ((n & 1) != 0) {
            x = maps.apply(power, x);
        }
    }
    return x;
}

const int32_t* breathNoiseAvx2(const BreathState& start, int64_t length, int32_t warmUp) {
    if (length > breathLaneSamples || warmUp < 0 || warmUp > breathWarmUp) {
        Breath serial(start);
        for (int64_t p = 0; p < length; ++p) {
            laneRun.noise[p] = serial.noise();
        }
        return laneRun.noise;
    }
    // Lane 0 takes samples 0 .. steps - 1 from the phrase's own start; lane l > 0 starts at
    // l x stride and gives samples from l x stride + warmUp, where lane l - 1 stops.
    int64_t steps =
        std::max<int64_t>((length + (lanes - 1) * int64_t{warmUp} + lanes - 1) / lanes, warmUp + 1);
    steps = (steps + lanes - 1) / lanes * lanes;
    int64_t stride = steps - warmUp;
    BreathState from[lanes];
    from[0] = start;
    for (int32_t l = 1; l < lanes; ++l) {
        from[l] = {generatorAfter(start.generator, static_cast<uint64_t>(l * stride)), 0, 0, 0};
    }
    stepLanes(from, stride, steps, warmUp);
    BreathState reached = laneRun.last[0];
    for (int32_t l = 1; l < lanes; ++l) {
        if (laneRun.warm[l] == reached) {
            reached = laneRun.last[l];
            continue;
        }
        Breath serial(reached);
        for (int64_t p = l * stride + warmUp; p < std::min(l * stride + steps, length); ++p) {
            laneRun.noise[p] = serial.noise();
        }
        reached = serial.state();
    }
    return laneRun.noise;
}

__attribute__((target("avx2"))) void addBreathAvx2(int64_t* melody, const int32_t* noise,
                                                   const int32_t* levels, int32_t count) {
    int32_t j = 0;
    for (; j + 8 <= count; j += 8) {
        __m256i product =
            _mm256_mullo_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(noise + j)),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(levels + j)));
        __m256i breath = _mm256_srai_epi32(product, 15);
        auto* out = reinterpret_cast<__m256i*>(melody + j);
        _mm256_storeu_si256(
            out, _mm256_add_epi64(_mm256_loadu_si256(out),
                                  _mm256_cvtepi32_epi64(_mm256_castsi256_si128(breath))));
        _mm256_storeu_si256(
            out + 1, _mm256_add_epi64(_mm256_loadu_si256(out + 1),
                                      _mm256_cvtepi32_epi64(_mm256_extracti128_si256(breath, 1))));
    }
    for (; j < count; ++j) {
        melody[j] += Breath::scaled(noise[j], levels[j]);
    }
}

} // namespace tonegen
