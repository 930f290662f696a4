#pragma once

#include "tonegen/tonegen.h"

#include <cstdint>
#include <vector>

namespace melodra::playback {

inline constexpr int kPlayBufferBytes = 200010;
inline constexpr int kRenderCapacityBytes = 200000; // the renderer is told 200000; 10 are spare
inline constexpr int kDroneBufferBytes = TONEGEN_DRONE_BUF_BYTES;
inline constexpr int kBeatBufferBytes = TONEGEN_BEAT_BUF_BYTES;

// The four audio buffers, allocated once for the run.
struct AudioBuffers {
    std::vector<std::int16_t> playBufA = std::vector<std::int16_t>(kPlayBufferBytes / 2);
    std::vector<std::int16_t> playBufB = std::vector<std::int16_t>(kPlayBufferBytes / 2);
    std::vector<std::int16_t> srBuf = std::vector<std::int16_t>(kDroneBufferBytes / 2);
    std::vector<std::int16_t> beatBuf = std::vector<std::int16_t>(kBeatBufferBytes / 2);
};

} // namespace melodra::playback
