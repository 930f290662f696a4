#pragma once

#include <chrono>

namespace melodra::playback {

// The time a play counts its sounding position in; tests hand in one they move themselves.
class Clock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

// The machine's steady clock.
const Clock& steadyClock();

} // namespace melodra::playback
