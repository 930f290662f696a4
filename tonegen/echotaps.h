#pragma once

#include <cstdint>

namespace tonegen {

// One echo tap over a run of samples, split where its sources change: samples before `silent`
// hear silence, those from there to `fromTail` the previous block's tail (sample i reads
// tail[tailIndex + i]), the rest this block's output (sample i reads out[blockIndex + i]).
struct EchoTap {
    int32_t silent;
    int32_t fromTail;
    const int16_t* tail;
    int64_t tailIndex;
    const int16_t* out;
    int64_t blockIndex;
    float share;
};

// The most taps the vector kernel takes.
inline constexpr int32_t maxVectorTaps = 8;

// Adds taps[0 .. tapCount - 1] to samples[0 .. count - 1] with AVX2, eight samples at a time,
// each sample taking the taps in order with the scalar path's float operations, keep = 1 -
// share: y = trunc(keep x (float)y + share x 0) for silence,
// y = trunc(keep x (float)y + share x (float)source) for the tail and
// y = trunc(keep x (float)y + (float)trunc(share x (float)source)) for this block.
void echoTapsAvx2(int32_t* samples, int32_t count, const EchoTap* taps, int32_t tapCount);

} // namespace tonegen
