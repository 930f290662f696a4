#pragma once

// The generated drones, read as Drone Only reads them, and the measures its tests take.

#include "melodra/practice/droneonly.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace melodra::practice::test {

inline DroneSound soundOf(int srIdx, scale::DroneTuning tuning, int srstr, int instru = 3) {
    std::string error;
    std::optional<DroneSound> sound = droneSound({srIdx, tuning, srstr, instru, ""}, "", error);
    EXPECT_TRUE(sound.has_value()) << error;
    return sound.value_or(DroneSound{});
}

// The largest difference between neighbouring samples.
inline int largestStep(std::span<const std::int16_t> x) {
    int largest = 0;
    for (std::size_t n = 1; n < x.size(); ++n) {
        largest = std::max(largest, std::abs(x[n] - x[n - 1]));
    }
    return largest;
}

} // namespace melodra::practice::test
