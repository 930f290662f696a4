#pragma once

#include <string>

namespace melodra::scale {

// The string the drone sounds below its three Sa strings: Pa, or Ma or Ni for ragas without Pa.
enum class DroneTuning { Pa = 0, Ma = 1, Ni = 2 };
inline constexpr int kDroneTuningCount = 3;

// The low string's frequency over the middle Sa's.
struct LowStringRatio {
    int numerator;
    int denominator;
};
LowStringRatio lowStringRatio(DroneTuning tuning); // 3/4, 2/3 (suddha Ma), 15/16 (kakali Ni)

// The drone file of a sruthi in a tuning: the sruthi's own file for Pa, that name with "-ma" or
// "-ni" before its ".wav" for the others.
std::string droneFile(int srIdx, DroneTuning tuning);

// A stored tuning number (0 Pa, 1 Ma, 2 Ni) as a tuning; any other number is Pa.
DroneTuning droneTuningOf(int stored);

} // namespace melodra::scale
