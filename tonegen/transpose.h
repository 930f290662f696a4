#pragma once

#include <cstddef>
#include <immintrin.h>

namespace tonegen {

// Transposes eight registers of eight lanes in place: afterwards rows[k] holds lane k of each
// register, in register order.
__attribute__((target("avx2"), always_inline)) inline void transposeEight(__m256* rows) {
    __m256 low[4];
    __m256 high[4];
    for (size_t k = 0; k < 4; ++k) {
        low[k] = _mm256_unpacklo_ps(rows[2 * k], rows[2 * k + 1]);
        high[k] = _mm256_unpackhi_ps(rows[2 * k], rows[2 * k + 1]);
    }
    __m256 quads[8];
    for (size_t k = 0; k < 2; ++k) {
        quads[4 * k] = _mm256_shuffle_ps(low[2 * k], low[2 * k + 1], 0x44);
        quads[4 * k + 1] = _mm256_shuffle_ps(low[2 * k], low[2 * k + 1], 0xee);
        quads[4 * k + 2] = _mm256_shuffle_ps(high[2 * k], high[2 * k + 1], 0x44);
        quads[4 * k + 3] = _mm256_shuffle_ps(high[2 * k], high[2 * k + 1], 0xee);
    }
    for (size_t k = 0; k < 4; ++k) {
        rows[k] = _mm256_permute2f128_ps(quads[k], quads[k + 4], 0x20);
        rows[k + 4] = _mm256_permute2f128_ps(quads[k], quads[k + 4], 0x31);
    }
}

} // namespace tonegen
