#pragma once

#include <cstdint>
#if defined(__SSE__)
#include <immintrin.h>
#endif

namespace tonegen {

// Float to integer, truncating toward zero. Values no valid input produces (beyond the 32-bit
// range, or not a number) give INT32_MIN instead of being undefined.
inline int32_t truncate(float value) {
#if defined(__SSE__)
    return _mm_cvtt_ss2si(_mm_set_ss(value));
#else
    if (value >= -2147483648.0f && value < 2147483648.0f) {
        return static_cast<int32_t>(value);
    }
    return INT32_MIN;
#endif
}

inline int32_t truncate(double value) {
    if (value >= -2147483648.0 && value < 2147483648.0) {
        return static_cast<int32_t>(value);
    }
    return INT32_MIN;
}

} // namespace tonegen
