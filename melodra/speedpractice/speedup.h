#pragma once

namespace melodra::speedpractice {

// Speed Up Each Loop: every repeat of a loop plays step percent faster than the one before, up
// to limit percent of the written tempo.
struct SpeedUp {
    int stepPercent = 5;    // 1..10
    int limitPercent = 150; // 101..400
};

inline constexpr int kLowestStep = 1;
inline constexpr int kHighestStep = 10;
inline constexpr int kLowestLimit = 101;
inline constexpr int kHighestLimit = 400;

// The speed of a repeat in percent of the written tempo: 100 for the first pass (repeat 0).
int speedPercent(const SpeedUp& speedUp, int repeat);

} // namespace melodra::speedpractice
