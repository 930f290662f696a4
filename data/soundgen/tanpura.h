#pragma once

#include "melodra/scale/dronetuning.h"

#include <cstdint>
#include <vector>

namespace melodra::data {

inline constexpr int kMaxDroneSamples = 45000; // the players' drone buffer holds 90000 bytes

// One tanpura cycle (the low string, Sa, Sa, lower Sa) that loops without a seam: every partial
// makes a whole number of turns in the loop. saHz is the middle Sa, low the low string's ratio
// to it (3/4 for Pa); the result's RMS is rmsTarget.
std::vector<int16_t> tanpuraLoop(double saHz, double rmsTarget, scale::LowStringRatio low);

} // namespace melodra::data
