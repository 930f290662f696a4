#pragma once

#include <cstdint>

namespace tonegen {

// Integer division truncating toward zero by a divisor fixed for a stretch of samples, done with
// a multiplication: for numerators below 2^32 in magnitude, ceil(2^64 / |d|) times |n|, shifted
// right by 64, is exactly floor(|n| / |d|). Larger numerators take the plain division.
class Division {
  public:
    Division() = default;
    explicit Division(int64_t divisor) : divisor(divisor) {
        magnitude = static_cast<uint64_t>(divisor < 0 ? -divisor : divisor);
        if (magnitude > 1 && magnitude < (uint64_t{1} << 32)) {
            multiplier = UINT64_MAX / magnitude + 1;
        }
    }

    int64_t divide(int64_t numerator) const {
        uint64_t size = static_cast<uint64_t>(numerator < 0 ? -numerator : numerator);
        if (multiplier == 0 || size >= (uint64_t{1} << 32)) {
            return numerator / divisor;
        }
        auto quotient =
            static_cast<int64_t>((static_cast<unsigned __int128>(multiplier) * size) >> 64);
        return (numerator < 0) != (divisor < 0) ? -quotient : quotient;
    }

  private:
    int64_t divisor = 1;
    uint64_t magnitude = 1;
    uint64_t multiplier = 0;
};

} // namespace tonegen
