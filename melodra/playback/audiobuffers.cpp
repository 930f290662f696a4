/*
 * Allocates and releases the four audio buffers by walking one table, whose order also fixes the
 * meaning of the result codes.
 */
#include "audiobuffers.h"

#include <array>
#include <new>

namespace melodra::playback {

namespace {

struct Slot {
    std::vector<std::int16_t> AudioBuffers::*buffer;
    int bytes;
};

constexpr std::array<Slot, 4> kSlots{{{&AudioBuffers::playBufA, kPlayBufferBytes},
                                      {&AudioBuffers::playBufB, kPlayBufferBytes},
                                      {&AudioBuffers::srBuf, kDroneBufferBytes},
                                      {&AudioBuffers::beatBuf, kBeatBufferBytes}}};

// How many buffers an allocation with this code acquired.
int acquiredBy(int code) {
    // Undoes the code formula in AllocBuffers: -1 gives 0 buffers, -5 gives 2 and -7 gives 3.
    return code == 1 ? static_cast<int>(kSlots.size()) : (-code - 1) / 2;
}

} // namespace

bool allocateSamples(std::vector<std::int16_t>& buffer, std::size_t samples) {
    try {
        buffer.assign(samples, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int AllocBuffers(AudioBuffers& buffers, const BufferAllocator& allocate) {
    for (std::size_t k = 0; k < kSlots.size(); ++k) {
        const Slot& slot = kSlots[k];
        if (!allocate(buffers.*slot.buffer, static_cast<std::size_t>(slot.bytes / 2))) {
            // Stops at the first failure and leaves the earlier buffers allocated for FreeBuffers;
            // a failure at k = 2 returns -5.
            return -(2 * static_cast<int>(k) + 1);
        }
    }
    return 1;
}

void FreeBuffers(AudioBuffers& buffers, int code) {
    int acquired = acquiredBy(code);
    for (int k = 0; k < acquired && k < static_cast<int>(kSlots.size()); ++k) {
        // Swapping with an empty vector gives the memory back, whereas clear() would keep the
        // capacity.
        std::vector<std::int16_t>().swap(buffers.*kSlots[static_cast<std::size_t>(k)].buffer);
    }
}

} // namespace melodra::playback
