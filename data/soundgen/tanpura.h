#pragma once

#include <cstdint>
#include <vector>

namespace melodra::data {

inline constexpr int kMaxDroneSamples = 45000; // the players' drone buffer holds 90000 bytes

// One tanpura cycle (Pa, Sa, Sa, lower Sa) that loops without a seam: every partial makes a
// whole number of turns in the loop. saHz is the middle Sa; the result's RMS is rmsTarget.
std::vector<int16_t> tanpuraLoop(double saHz, double rmsTarget);

} // namespace melodra::data
