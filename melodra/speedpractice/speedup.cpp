#include "speedup.h"

#include <algorithm>

namespace melodra::speedpractice {

int speedPercent(const SpeedUp& speedUp, int repeat) {
    int step = std::clamp(speedUp.stepPercent, kLowestStep, kHighestStep);
    int limit = std::clamp(speedUp.limitPercent, kLowestLimit, kHighestLimit);
    long long speed = 100LL + static_cast<long long>(std::max(0, repeat)) * step;
    return static_cast<int>(std::min<long long>(speed, limit));
}

} // namespace melodra::speedpractice
