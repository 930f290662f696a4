#include "tonegen/echotaps.h"

#include <immintrin.h>

namespace tonegen {

__attribute__((target("avx2"))) void echoTapsAvx2(const EchoTaps& run) {
    for (int32_t i = 0; i < run.count; i += 8) {
        auto* lane = reinterpret_cast<__m256i*>(run.samples + i);
        __m256i y = _mm256_loadu_si256(lane);
        int64_t reach = run.delays[0];
        for (int32_t tap = 0; tap < run.taps; ++tap) {
            __m256 share = _mm256_set1_ps(run.strengths[tap]);
            __m256 keep = _mm256_set1_ps(1.0f - run.strengths[tap]);
            const int16_t* source = run.out + (run.first + i - reach);
            __m256 heard = _mm256_cvtepi32_ps(
                _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source))));
            __m256i echoed = _mm256_cvttps_epi32(_mm256_mul_ps(share, heard));
            __m256 kept = _mm256_mul_ps(keep, _mm256_cvtepi32_ps(y));
            y = _mm256_cvttps_epi32(_mm256_add_ps(kept, _mm256_cvtepi32_ps(echoed)));
            reach += run.delays[tap];
        }
        _mm256_storeu_si256(lane, y);
    }
}

} // namespace tonegen
