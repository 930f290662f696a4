#pragma once

#include "melodra/playback/clock.h"

namespace melodra::testing {

// A clock that stands still until the test moves it.
class FakeClock : public playback::Clock {
  public:
    TimePoint now() const override { return time; }
    template <typename Duration> void advance(Duration duration) { time += duration; }
    TimePoint time{};
};

} // namespace melodra::testing
