#pragma once

#include "tonegen/convert.h"
#include "tonegen/tonegen.h"

#include <cstdint>

namespace tonegen {

// The multi-tap echo: each tap mixes in finished output from earlier in the block, or the
// previous block's tail while its reach lies before the block's start.
class Echo {
  public:
    Echo(int32_t count, const int16_t* delays, const float* strengths)
        : count(count), delays(delays), strengths(strengths) {
        for (int32_t tap = 0; tap < count; ++tap) {
            delaySum += delays[tap];
        }
    }

    bool on() const { return count > 0; }

    int32_t apply(int32_t y, const int16_t* out, int32_t samppos, int32_t capacity) const {
        int64_t reach = delays[0];
        for (int32_t tap = 0; tap < count; ++tap) {
            float share = strengths[tap];
            if (samppos < reach) {
                int32_t source = samppos < TONEGEN_TAIL_SAMPLES ? tailbuf[samppos] : 0;
                y = truncate((1.0f - share) * static_cast<float>(y) +
                             share * static_cast<float>(source));
            } else {
                int64_t from = samppos - reach;
                int32_t source = from < capacity ? out[from] : 0;
                y = truncate((1.0f - share) * static_cast<float>(y) +
                             static_cast<float>(truncate(share * static_cast<float>(source))));
                reach += delays[tap];
            }
        }
        return y;
    }

    // Keeps the block's last delaySum samples (or the whole block when it is shorter) for
    // the taps of the next block.
    void takeTail(const int16_t* out, int32_t samppos) const {
        if (!on()) {
            return;
        }
        int64_t first = samppos > delaySum ? samppos - delaySum : 0;
        for (int64_t i = 0; i < TONEGEN_TAIL_SAMPLES && i < delaySum && i < samppos; ++i) {
            tailbuf[i] = out[first + i];
        }
    }

  private:
    int32_t count;
    const int16_t* delays;
    const float* strengths;
    int64_t delaySum = 0;
};

} // namespace tonegen
