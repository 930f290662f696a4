#pragma once

#include <cstdint>
#include <vector>

namespace melodra::data {

inline constexpr int kStrokeSamples = 3000;

// A tuned drum stroke on saHz, kStrokeSamples long: it carries its attack in the first 200
// samples (the count sound is cut there) and has faded enough at the other cuts the players
// use (500, 1300, 1500 and 2500 samples) to end without a click.
std::vector<int16_t> beatStroke(double saHz);

} // namespace melodra::data
