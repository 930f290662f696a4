#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tonegen {

// The breath generator's state between two samples: the generator and its three filters.
struct BreathState {
    uint32_t generator;
    int32_t bright;
    int32_t brighter;
    int32_t dark;

    bool operator==(const BreathState&) const = default;
};

// Flute 1's breath: noise from a generator seeded by the phrase's start tick, so that a phrase
// sounds the same however it is rendered, kept between about 200 Hz and 2 kHz, which swells at
// each note's start and settles to a soft hiss under the held tone.
class Breath {
  public:
    explicit Breath(int64_t startTick) {
        uint32_t seed =
            static_cast<uint32_t>(static_cast<uint64_t>(startTick)) * 2654435761u ^ 0x9E3779B9u;
        now = {seed == 0 ? 1u : seed, 0, 0, 0};
    }
    explicit Breath(const BreathState& state) : now(state) {}

    const BreathState& state() const { return now; }

    // The breath at q samples after the note's start; called once for each sample of the
    // phrase, in order.
    int64_t next(int64_t q, int64_t rise, int64_t fall) {
        return scaled(noise(), level(q, rise, fall));
    }

    // One step of the generator and the filters: the band-passed noise of the next sample.
    int32_t noise() {
        uint32_t x = now.generator;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        now.generator = x;
        int32_t white = static_cast<int32_t>(x >> 16) - 32768;
        now.bright += (white - now.bright) >> 1;
        now.brighter += (now.bright - now.brighter) >> 1;
        now.dark += (white - now.dark) >> 4;
        return now.brighter - now.dark;
    }

    // The breath of a sample from its noise and its swell level.
    static int64_t scaled(int32_t noise, int64_t level) { return int64_t{noise} * level >> 15; }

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
    BreathState now;
};

// Breath::level for one rise and fall, read from a table for q = 0 .. rise + fall: the
// division per sample was the breath's largest cost.
class Swell {
  public:
    // Makes the table for this rise and fall unless it holds them already.
    void prepare(int64_t rise, int64_t fall) {
        if (rise == tableRise && fall == tableFall) {
            return;
        }
        tableRise = rise;
        tableFall = fall;
        levels.resize(static_cast<size_t>(rise + fall + 1));
        for (int64_t q = 0; q <= rise + fall; ++q) {
            levels[static_cast<size_t>(q)] = static_cast<int32_t>(Breath::level(q, rise, fall));
        }
    }

    int64_t level(int64_t q) const {
        if (q >= 0 && q < static_cast<int64_t>(levels.size())) {
            return levels[static_cast<size_t>(q)];
        }
        return Breath::level(q, tableRise, tableFall);
    }

    // The levels of q0 .. q0 + count - 1 into levels, q0 >= 0.
    void levelsFrom(int64_t q0, int32_t count, int32_t* into) const {
        int64_t size = static_cast<int64_t>(levels.size());
        int32_t inTable = static_cast<int32_t>(std::clamp<int64_t>(size - q0, 0, count));
        if (inTable > 0) {
            std::copy(levels.data() + q0, levels.data() + q0 + inTable, into);
        }
        std::fill(into + inTable, into + count, static_cast<int32_t>(Breath::hiss));
    }

  private:
    int64_t tableRise = 0;
    int64_t tableFall = 0;
    std::vector<int32_t> levels;
};

} // namespace tonegen
