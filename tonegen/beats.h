#pragma once

#include "tonegen/convert.h"
#include "tonegen/tonegen.h"

#include <cstdint>

namespace tonegen {

struct BeatArguments {
    int16_t* buffer;
    int32_t activeBeatCount;
    float samplesPerAksharam;
    const int32_t* pattern;
    const char* soundFile;
    const int32_t* offsets;
    const int32_t* lengths;
    const int32_t* volumes;
    int32_t soundCount;
    int32_t restart;
    int32_t debugLevel;
};

// The beat file is looked at again at the next restart of the beat clock, whatever the sounds
// asked for: called when a play's sounds are loaded.
void forgetBeatFileCheck();

// The thaalam beats of one call: the beat sounds put into the caller's buffer (read from their
// file, or as the last read left them while the file and the sounds asked for are the same;
// the file is looked at when the beat clock restarts, and between restarts only when another
// file or other sounds are asked for), and the beat grid and the sounding sound (kept in the
// exported globals) that run on across calls.
class Beats {
  public:
    explicit Beats(const BeatArguments& arguments);

    bool on() const { return args.activeBeatCount > 0; }

    int32_t apply(int32_t y) {
        if (absampos == nextBeat) {
            begin();
        }
        if (absampos < talendpt && sounding()) {
            y = add(y);
            ++talPos;
        }
        if (absampos == talendpt) {
            curTalSound = 0;
        }
        return y;
    }

    // apply() for each of samples[0 .. count - 1], advancing absampos after each. Where no beat
    // begins, sounds or ends in the run, the samples stay as they are.
    void applyRun(int32_t* samples, int32_t count) {
        int64_t first = absampos;
        int64_t end = first + count;
        bool quiet = end <= INT32_MAX && (nextBeat < first || nextBeat >= end) &&
                     (talendpt < first || talendpt >= end) && !(sounding() && first < talendpt);
        if (quiet) {
            absampos = static_cast<int32_t>(end);
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            samples[i] = apply(samples[i]);
            absampos = static_cast<int32_t>(static_cast<uint32_t>(absampos) + 1u);
        }
    }

  private:
    static constexpr int32_t bufferSamples = TONEGEN_BEAT_BUF_BYTES / 2;

    void load();
    // Looks at the file and puts its sounds into the buffer, read again unless the kept ones
    // are still its own; false when it cannot give them.
    bool check(int32_t count);
    // Reads the sounds from their file into the buffer and keeps them; false when it cannot be
    // opened.
    bool read(int32_t count);
    void copyKept(int32_t count) const;
    void begin();
    int32_t add(int32_t y) const;

    bool sounding() const { return loaded && curTalSound >= 1 && curTalSound <= loadedCount; }

    BeatArguments args;
    bool loaded = false;
    int32_t loadedCount = 0;
    int64_t starts[TONEGEN_BEAT_SOUNDS + 1] = {};
    int32_t nextBeat = truncate(ltalpt); // follows ltalpt
};

} // namespace tonegen
