#pragma once

#include <cstdint>

namespace tonegen {

// A run of samples whose every tap reads finished output of this block: tap t adds
// share_t x out[first + i - reach_t] to sample i, reach_0 = delays[0] and
// reach_t = reach_(t-1) + delays[t - 1], each reach at least 1 and no greater than the run's
// position `first` in the block.
struct EchoTaps {
    int32_t* samples;
    int32_t count;
    const int16_t* out;
    int64_t first;
    int32_t taps;
    const int16_t* delays;
    const float* strengths;
};

// Works out run.count samples, a multiple of 8, with AVX2: each sample takes the taps in order,
// tap after tap, with the scalar path's float operations:
// y = trunc((1 - share) x (float)y + (float)trunc(share x (float)source)).
void echoTapsAvx2(const EchoTaps& run);

} // namespace tonegen
