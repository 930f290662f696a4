#include "tonegen/echotaps.h"

#include "tonegen/convert.h"

#include <immintrin.h>

namespace tonegen {
namespace {

// One tap for one sample, as the scalar path works it out.
int32_t tapSample(const EchoTap& tap, int32_t i, int32_t y) {
    float keep = 1.0f - tap.share;
    if (i < tap.silent) {
        return truncate(keep * static_cast<float>(y) + tap.share * 0.0f);
    }
    if (i < tap.fromTail) {
        return truncate(keep * static_cast<float>(y) +
                        tap.share * static_cast<float>(tap.tail[tap.tailIndex + i]));
    }
    float echoed =
        static_cast<float>(truncate(tap.share * static_cast<float>(tap.out[tap.blockIndex + i])));
    return truncate(keep * static_cast<float>(y) + echoed);
}

__attribute__((target("avx2"))) __m256 loadSources(const int16_t* sources) {
    return _mm256_cvtepi32_ps(
        _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sources))));
}

// One tap for samples i .. i + 7.
__attribute__((target("avx2"))) __m256i tapEight(const EchoTap& tap, int32_t i, __m256i y) {
    __m256 share = _mm256_set1_ps(tap.share);
    __m256 kept = _mm256_mul_ps(_mm256_set1_ps(1.0f - tap.share), _mm256_cvtepi32_ps(y));
    if (i >= tap.fromTail) {
        __m256i echoed =
            _mm256_cvttps_epi32(_mm256_mul_ps(share, loadSources(tap.out + (tap.blockIndex + i))));
        return _mm256_cvttps_epi32(_mm256_add_ps(kept, _mm256_cvtepi32_ps(echoed)));
    }
    if (i >= tap.silent && i + 8 <= tap.fromTail) {
        __m256 heard = _mm256_mul_ps(share, loadSources(tap.tail + (tap.tailIndex + i)));
        return _mm256_cvttps_epi32(_mm256_add_ps(kept, heard));
    }
    if (i + 8 <= tap.silent) {
        return _mm256_cvttps_epi32(_mm256_add_ps(kept, _mm256_mul_ps(share, _mm256_setzero_ps())));
    }
    // Where the sources change within the eight, sample by sample.
    alignas(32) int32_t values[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(values), y);
    for (int32_t k = 0; k < 8; ++k) {
        values[k] = tapSample(tap, i + k, values[k]);
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values));
}

} // namespace

__attribute__((target("avx2"))) void echoTapsAvx2(int32_t* samples, int32_t count,
                                                  const EchoTap* taps, int32_t tapCount) {
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* lane = reinterpret_cast<__m256i*>(samples + i);
        __m256i y = _mm256_loadu_si256(lane);
        for (int32_t t = 0; t < tapCount; ++t) {
            y = tapEight(taps[t], i, y);
        }
        _mm256_storeu_si256(lane, y);
    }
    for (; i < count; ++i) {
        for (int32_t t = 0; t < tapCount; ++t) {
            samples[i] = tapSample(taps[t], i, samples[i]);
        }
    }
}

} // namespace tonegen
