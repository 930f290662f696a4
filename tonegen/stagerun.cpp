#include "tonegen/stagerun.h"

#include <cstdlib>
#include <immintrin.h>

namespace tonegen {

bool vectorKernel() {
    static const bool on =
        std::getenv("TONEGEN_SCALAR") == nullptr && __builtin_cpu_supports("avx2");
    return on;
}

namespace {

// (float)row[c0] + (float)(row[c1] - row[c0]) * fraction, truncated, for eight samples.
__attribute__((target("avx2"))) __m256i interpolate(const int32_t* row, __m256i c0, __m256i c1,
                                                    __m256 fraction) {
    __m256i v0 = _mm256_i32gather_epi32(row, c0, 4);
    __m256i v1 = _mm256_i32gather_epi32(row, c1, 4);
    __m256 rise = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(v1, v0)), fraction);
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_cvtepi32_ps(v0), rise));
}

// (b - a) * since / distance, truncating toward zero, for four samples. The integer division
// is done in double, which is exact here: |b - a| < 2^17 and since < 2^31 make the product an
// integer below 2^48, held exactly; for integers n and d with |n| < 2^52 and d != 0 the
// correctly rounded n / d lies nearer to the true quotient than any integer it is not, so
// truncating it gives the integer quotient.
__attribute__((target("avx2"))) __m128i crossFade(__m128i difference, __m256d since,
                                                  __m256d distance) {
    __m256d product = _mm256_mul_pd(_mm256_cvtepi32_pd(difference), since);
    return _mm256_cvttpd_epi32(_mm256_div_pd(product, distance));
}

} // namespace

__attribute__((target("avx2"))) void stageRunAvx2(const StageRun& run) {
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i period = _mm256_set1_epi32(run.period);
    const __m256d distance = _mm256_set1_pd(static_cast<double>(run.distance));
    const __m256d four = _mm256_set1_pd(4.0);
    __m256d since = _mm256_setr_pd(
        static_cast<double>(run.sincePoint), static_cast<double>(run.sincePoint + 1),
        static_cast<double>(run.sincePoint + 2), static_cast<double>(run.sincePoint + 3));
    for (int32_t i = 0; i < run.count; i += 8) {
        __m256 phase = _mm256_loadu_ps(run.phases + i);
        __m256i c0 = _mm256_cvttps_epi32(phase);
        __m256 fraction = _mm256_sub_ps(phase, _mm256_cvtepi32_ps(c0));
        __m256i next = _mm256_add_epi32(c0, one);
        __m256i c1 = _mm256_andnot_si256(_mm256_cmpeq_epi32(next, period), next);
        __m256i a = interpolate(run.row, c0, c1, fraction);
        __m256i b = interpolate(run.nextRow, c0, c1, fraction);
        __m256i difference = _mm256_sub_epi32(b, a);
        __m128i low = crossFade(_mm256_castsi256_si128(difference), since, distance);
        since = _mm256_add_pd(since, four);
        __m128i high = crossFade(_mm256_extracti128_si256(difference, 1), since, distance);
        since = _mm256_add_pd(since, four);
        __m256i blend = _mm256_set_m128i(high, low);
        __m256i melody = _mm256_add_epi32(a, blend);
        auto* out = reinterpret_cast<__m256i*>(run.melody + i);
        _mm256_storeu_si256(out, _mm256_cvtepi32_epi64(_mm256_castsi256_si128(melody)));
        _mm256_storeu_si256(out + 1, _mm256_cvtepi32_epi64(_mm256_extracti128_si256(melody, 1)));
    }
}

// The melody values are integers within 32 bits, so 10 x melody is exact in double, and
// rounding that double to float is the one rounding the scalar path's int64-to-float makes.
__attribute__((target("avx2"))) void mixRunAvx2(const MixRun& run) {
    const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i weight = _mm256_set1_epi32(run.weight);
    const __m256d ten = _mm256_set1_pd(10.0);
    const __m256 gain = _mm256_set1_ps(run.gain);
    const __m256 weights = _mm256_set1_ps(static_cast<float>(run.weight + 10));
    for (int32_t i = 0; i < run.count; i += 8) {
        auto* melody = reinterpret_cast<const __m256i*>(run.melody + i);
        __m128i low = _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(melody), lowHalves));
        __m128i high = _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(melody + 1), lowHalves));
        __m128 lowTimesTen = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(low), ten));
        __m128 highTimesTen = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(high), ten));
        __m256 tenMelody = _mm256_set_m128(highTimesTen, lowTimesTen);
        __m256i drone = _mm256_mullo_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.drone + i)), weight);
        __m256 sum = _mm256_add_ps(_mm256_cvtepi32_ps(drone), _mm256_mul_ps(tenMelody, gain));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(run.mixed + i),
                            _mm256_cvttps_epi32(_mm256_div_ps(sum, weights)));
    }
}

} // namespace tonegen
