#pragma once

#include <cstdint>

namespace tonegen {

// Float to integer, truncating toward zero. Values no valid input produces (beyond the 32-bit
// range, or not a number) saturate instead of being undefined.
inline int32_t truncate(float value) {
    if (value >= -2147483648.0f && value < 2147483648.0f) {
        return static_cast<int32_t>(value);
    }
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    return value < 0.0f ? INT32_MIN : 0;
}

} // namespace tonegen
