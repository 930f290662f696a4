#pragma once

#include <array>
#include <cstdint>

namespace melodra::playback {

inline constexpr int kEchoTaps = 5;
inline constexpr int kEchoTapsRendered = 4;
inline constexpr int kMaxEchoDelayMs = 400;
inline constexpr int kDefaultEchoDelayMs = 75;

// The echo of every play and export. Five taps are kept and stored; the renderer uses four.
struct EchoSettings {
    std::int32_t echoCount = kEchoTapsRendered; // 0 = echo off
    std::array<float, kEchoTaps> echoStrengths{0.25F, 0.16F, 0.1F, 0.05F, 0.03F};
    std::array<std::int16_t, kEchoTaps> echoDelays{827, 827, 827, 827, 827};
    int echoDelayMs = kDefaultEchoDelayMs;
};

// Every tap gets the same delay, in samples: ms / 1000 x the sample rate, rounded half to even.
void setEchoDelay(EchoSettings& echo, int milliseconds);

} // namespace melodra::playback
