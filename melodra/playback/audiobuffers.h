#pragma once

#include "tonegen/tonegen.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace melodra::playback {

inline constexpr int kPlayBufferBytes = 200010;
inline constexpr int kRenderCapacityBytes = 200000; // the renderer is told 200000; 10 are spare
inline constexpr int kDroneBufferBytes = TONEGEN_DRONE_BUF_BYTES;
inline constexpr int kBeatBufferBytes = TONEGEN_BEAT_BUF_BYTES;

// The four audio buffers, allocated once for the run.
struct AudioBuffers {
    struct Unallocated {};
    AudioBuffers() = default;
    explicit AudioBuffers(Unallocated) : playBufA(), playBufB(), srBuf(), beatBuf() {}

    std::vector<std::int16_t> playBufA = std::vector<std::int16_t>(kPlayBufferBytes / 2);
    std::vector<std::int16_t> playBufB = std::vector<std::int16_t>(kPlayBufferBytes / 2);
    std::vector<std::int16_t> srBuf = std::vector<std::int16_t>(kDroneBufferBytes / 2);
    std::vector<std::int16_t> beatBuf = std::vector<std::int16_t>(kBeatBufferBytes / 2);
};

// Gives a buffer its samples; false when the memory cannot be had.
using BufferAllocator = std::function<bool(std::vector<std::int16_t>& buffer, std::size_t samples)>;
bool allocateSamples(std::vector<std::int16_t>& buffer, std::size_t samples);

// Allocates the four buffers of an unallocated set in the order playBufA, playBufB, srBuf,
// beatBuf: 1 when all are there, else -1, -3, -5 or -7 for the first to fourth that failed.
// (The even codes were for a lock step that pinned movable memory; a vector never moves.)
int AllocBuffers(AudioBuffers& buffers, const BufferAllocator& allocate = allocateSamples);
// Releases what the allocation with this code acquired.
void FreeBuffers(AudioBuffers& buffers, int code);

} // namespace melodra::playback
