#include "tonegen/stagerun.h"

#include <cstdlib>
#include <immintrin.h>

namespace tonegen {

StagePairs stagePairs[TONEGEN_WAVEFORMS];

void layOutStagePairs() {
    for (int32_t band = 0; band < TONEGEN_WAVEFORMS; ++band) {
        int32_t period = tblsize[band];
        if (period < 1 || period > TONEGEN_PERIOD_MAX) {
            continue;
        }
        for (int32_t s = 0; s + 1 < numtb && s + 1 < TONEGEN_STAGES; ++s) {
            for (int32_t c = 0; c < period; ++c) {
                int32_t next = c + 1 == period ? 0 : c + 1;
                int32_t* values = stagePairs[band][s][c];
                values[0] = wtb[band][s][c];
                values[1] = wtb[band][s][next];
                values[2] = wtb[band][s + 1][c];
                values[3] = wtb[band][s + 1][next];
            }
        }
    }
}

bool vectorKernel() {
    static const bool on =
        std::getenv("TONEGEN_SCALAR") == nullptr && __builtin_cpu_supports("avx2");
    return on;
}

namespace {

// (float)v0 + (float)(v1 - v0) * fraction, truncated, for eight samples.
__attribute__((target("avx2"))) __m256i interpolate(__m256i v0, __m256i v1, __m256 fraction) {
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

// The stage pair values of eight samples, one row of a value each: {row s at c0, row s at c1,
// row s + 1 at c0, row s + 1 at c1}. Samples k and k + 4 are loaded into one register, so
// that a 4 x 4 transpose within each 128-bit half puts the samples in order.
struct Corners {
    __m256i a0, a1, b0, b1;
};

__attribute__((target("avx2"))) __m256i loadTwo(const int32_t* low, const int32_t* high) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

__attribute__((target("avx2"))) Corners corners(const int32_t (*pair)[4], __m256i c0) {
    alignas(32) int32_t index[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(index), c0);
    __m256i r0 = loadTwo(pair[index[0]], pair[index[4]]);
    __m256i r1 = loadTwo(pair[index[1]], pair[index[5]]);
    __m256i r2 = loadTwo(pair[index[2]], pair[index[6]]);
    __m256i r3 = loadTwo(pair[index[3]], pair[index[7]]);
    __m256i rows01 = _mm256_unpacklo_epi32(r0, r1);
    __m256i rows23 = _mm256_unpacklo_epi32(r2, r3);
    __m256i nextRows01 = _mm256_unpackhi_epi32(r0, r1);
    __m256i nextRows23 = _mm256_unpackhi_epi32(r2, r3);
    return {_mm256_unpacklo_epi64(rows01, rows23), _mm256_unpackhi_epi64(rows01, rows23),
            _mm256_unpacklo_epi64(nextRows01, nextRows23),
            _mm256_unpackhi_epi64(nextRows01, nextRows23)};
}

} // namespace

__attribute__((target("avx2"))) void stageRunAvx2(const StageRun& run) {
    const __m256d distance = _mm256_set1_pd(static_cast<double>(run.distance));
    const __m256d four = _mm256_set1_pd(4.0);
    __m256d since = _mm256_setr_pd(
        static_cast<double>(run.sincePoint), static_cast<double>(run.sincePoint + 1),
        static_cast<double>(run.sincePoint + 2), static_cast<double>(run.sincePoint + 3));
    for (int32_t i = 0; i < run.count; i += 8) {
        __m256 phase = _mm256_loadu_ps(run.phases + i);
        __m256i c0 = _mm256_cvttps_epi32(phase);
        __m256 fraction = _mm256_sub_ps(phase, _mm256_cvtepi32_ps(c0));
        Corners values = corners(run.pair, c0);
        __m256i a = interpolate(values.a0, values.a1, fraction);
        __m256i b = interpolate(values.b0, values.b1, fraction);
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
