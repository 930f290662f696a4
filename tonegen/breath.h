#pragma once

#include <cstdint>

namespace tonegen {

// Flute 1's breath: noise from a generator seeded by the phrase's start tick, so that a phrase
// sounds the same however it is rendered, kept between about 200 Hz and 2 kHz, which swells at
// each note's start and settles to a soft hiss under the held tone.
class Breath {
  public:
    explicit Breath(int64_t startTick) {
        state = static_cast<uint32_t>(static_cast<uint64_t>(startTick)) * 2654435761u ^ 0x9E3779B9u;
        if (state == 0) {
            state = 1;
        }
    }

    // The breath at q samples after the note's start; called once for each sample of the
    // phrase, in order.
    int64_t next(int64_t q, int64_t rise, int64_t fall) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        int32_t white = static_cast<int32_t>(state >> 16) - 32768;
        bright += (white - bright) >> 1;
        brighter += (bright - brighter) >> 1;
        dark += (white - dark) >> 4;
        return int64_t{brighter - dark} * level(q, rise, fall) >> 15;
    }

    // The swell: up from 0 over rise samples, down to the hiss over fall more.
    static int64_t level(int64_t q, int64_t rise, int64_t fall) {
        if (q < rise) {
            return onset * q / rise;
        }
        if (q < rise + fall) {
            return onset - (onset - hiss) * (q - rise) / fall;
        }
        return hiss;
    }

    // In 1/32768 of the band-passed noise: -20 dB and -35 dB under Flute 1's steady tone.
    static constexpr int64_t onset = 3660;
    static constexpr int64_t hiss = 586;

  private:
    uint32_t state;
    int32_t bright = 0;
    int32_t brighter = 0;
    int32_t dark = 0;
};

} // namespace tonegen
