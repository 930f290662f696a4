#pragma once

#include "tonegen/convert.h"
#include "tonegen/echotaps.h"
#include "tonegen/stagerun.h"
#include "tonegen/tonegen.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tonegen {

// Samples the last block end left in tailbuf (0 after a load): tailbuf[tailLength - k] lies k
// samples before the end of that block.
extern int32_t tailLength;

// The multi-tap echo: tap t mixes in finished output D_t samples back, from earlier in the block
// or from the previous block's tail while that reach lies before the block's start. D_0 is the
// first delay and D_t = D_(t-1) + the delay of tap t - 1.
class Echo {
  public:
    // The longest run of samples whose echo is worked out together.
    static constexpr int32_t longestRun = 4096;

    Echo(int32_t count, const int16_t* delays, const float* strengths)
        : count(count), delays(delays), strengths(strengths) {
        for (int32_t tap = 0; tap < count; ++tap) {
            delaySum += delays[tap];
            shortestDelay = std::min<int32_t>(shortestDelay, delays[tap]);
        }
        int64_t reach = count > 0 ? delays[0] : 0;
        for (int32_t tap = 0; tap < count; ++tap) {
            nearest = std::min(nearest, reach);
            reach += delays[tap];
        }
        vectorOn = vectorKernel();
    }

    bool on() const { return count > 0; }

    // Every reach is at least the shortest delay, so in a run no longer than that no tap reads
    // a sample of its own run.
    int32_t runLength() const { return std::clamp<int32_t>(shortestDelay, 1, longestRun); }

    // Adds the taps to samples[0 .. size - 1], which go to out[start ...], a run no longer than
    // runLength(). A source not yet written (only a reach below 1 points there) is silent, as
    // the block's samples are before they are rendered.
    void apply(int32_t* samples, int32_t size, const int16_t* out, int32_t start) const {
        // Where every tap reaches back at least one sample, the taps of eight samples are
        // worked out together.
        if (vectorOn && nearest >= 1 && count <= maxVectorTaps) {
            EchoTap taps[maxVectorTaps];
            int64_t reach = delays[0];
            for (int32_t tap = 0; tap < count; ++tap) {
                int32_t fromTail =
                    static_cast<int32_t>(std::clamp<int64_t>(reach - start, 0, size));
                int64_t firstIndex = tailLength - reach + start;
                int32_t silent =
                    static_cast<int32_t>(std::clamp<int64_t>(-firstIndex, 0, fromTail));
                taps[tap] = {silent, fromTail,      tailbuf,       firstIndex,
                             out,    start - reach, strengths[tap]};
                reach += delays[tap];
            }
            echoTapsAvx2(samples, size, taps, count);
            return;
        }
        int64_t reach = delays[0];
        for (int32_t tap = 0; tap < count; ++tap) {
            float share = strengths[tap];
            float keep = 1.0f - share;
            int32_t fromTail = static_cast<int32_t>(std::clamp<int64_t>(reach - start, 0, size));
            // Sample i reads tailbuf[tailLength - reach + start + i]; those before the tail's
            // start read silence.
            int64_t firstIndex = tailLength - reach + start;
            int32_t silent = static_cast<int32_t>(std::clamp<int64_t>(-firstIndex, 0, fromTail));
            for (int32_t i = 0; i < silent; ++i) {
                samples[i] = truncate(keep * static_cast<float>(samples[i]) + share * 0.0f);
            }
            if (silent < fromTail) {
                addFromTail(samples + silent, fromTail - silent, tailbuf + (firstIndex + silent),
                            share, keep);
            }
            if (reach >= 1) {
                addFromBlock(samples + fromTail, size - fromTail, out + (start + fromTail - reach),
                             share, keep);
            } else {
                float silent = static_cast<float>(truncate(share * 0.0f));
                for (int32_t i = fromTail; i < size; ++i) {
                    samples[i] = truncate(keep * static_cast<float>(samples[i]) + silent);
                }
            }
            reach += delays[tap];
        }
    }

    // Keeps the block's last delaySum samples (or the whole block when it is shorter) for
    // the taps of the next block.
    void takeTail(const int16_t* out, int32_t samppos) const {
        if (!on()) {
            return;
        }
        int64_t first = samppos > delaySum ? samppos - delaySum : 0;
        int32_t taken = static_cast<int32_t>(
            std::max<int64_t>(std::min<int64_t>({TONEGEN_TAIL_SAMPLES, delaySum, samppos}), 0));
        std::copy(out + first, out + first + taken, tailbuf);
        tailLength = taken;
    }

  private:
    // One tap whose sources lie in the previous block's tail.
    static void addFromTail(int32_t* samples, int32_t size, const int16_t* sources, float share,
                            float keep) {
        int32_t i = 0;
#if defined(__SSE2__)
        __m128 shares = _mm_set1_ps(share);
        __m128 keeps = _mm_set1_ps(keep);
        for (; i + 4 <= size; i += 4) {
            __m128i wide = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sources + i));
            __m128 source = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(wide, wide), 16));
            __m128i* lane = reinterpret_cast<__m128i*>(samples + i);
            __m128 y = _mm_cvtepi32_ps(_mm_loadu_si128(lane));
            __m128 mixed = _mm_add_ps(_mm_mul_ps(keeps, y), _mm_mul_ps(shares, source));
            _mm_storeu_si128(lane, _mm_cvttps_epi32(mixed));
        }
#endif
        for (; i < size; ++i) {
            samples[i] = truncate(keep * static_cast<float>(samples[i]) +
                                  share * static_cast<float>(sources[i]));
        }
    }

    // One tap whose sources all lie in this block, before the run.
    static void addFromBlock(int32_t* samples, int32_t size, const int16_t* sources, float share,
                             float keep) {
        int32_t i = 0;
#if defined(__SSE2__)
        __m128 shares = _mm_set1_ps(share);
        __m128 keeps = _mm_set1_ps(keep);
        for (; i + 4 <= size; i += 4) {
            __m128i wide = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sources + i));
            __m128i source = _mm_srai_epi32(_mm_unpacklo_epi16(wide, wide), 16);
            __m128i echoed = _mm_cvttps_epi32(_mm_mul_ps(shares, _mm_cvtepi32_ps(source)));
            __m128i* lane = reinterpret_cast<__m128i*>(samples + i);
            __m128 y = _mm_cvtepi32_ps(_mm_loadu_si128(lane));
            __m128 mixed = _mm_add_ps(_mm_mul_ps(keeps, y), _mm_cvtepi32_ps(echoed));
            _mm_storeu_si128(lane, _mm_cvttps_epi32(mixed));
        }
#endif
        for (; i < size; ++i) {
            float y = static_cast<float>(samples[i]);
            samples[i] = truncate(
                keep * y + static_cast<float>(truncate(share * static_cast<float>(sources[i]))));
        }
    }

    int32_t count;
    const int16_t* delays;
    const float* strengths;
    int64_t delaySum = 0;
    int32_t shortestDelay = INT32_MAX;
    // The nearest reach of the taps.
    int64_t nearest = INT64_MAX;
    bool vectorOn = false;
};

} // namespace tonegen
