#pragma once

// Every pitch (0.1 Hz) the compiler can give a swara, and the waveform it picks for a note.

#include "melodra/compiler/gamakam.h"
#include "melodra/scale/pitch.h"

#include <cmath>
#include <vector>

namespace melodra::data::test {

inline int srMulOf(int srIdx) {
    return scale::sruthiEntry(srIdx).srMul;
}

struct Note {
    int srIdx;
    int octave; // 0 lower, 1 middle, 2 upper
    int pitch;  // 0.1 Hz
};

// Every note of every octave, sruthi and scale on an instrument, at a fine adjustment in cents.
inline std::vector<Note> allNotes(int instru, int cents) {
    std::vector<Note> notes;
    for (bool tempered : {false, true}) {
        scale::PitchState state;
        tempered ? scale::LoadTemperedScale(state) : scale::LoadNaturalScale(state);
        state.fineRatio = float(std::pow(2.0, cents / 1200.0));
        for (int srIdx = scale::kSruthiMin; srIdx <= scale::kSruthiMax; ++srIdx) {
            scale::SetSruthiRatio(state, srIdx, instru);
            for (int variant = 0; variant < 4; ++variant) {
                for (int entry = 0; entry < 21; ++entry) {
                    if (state.freqTbl[variant][entry] != 0) {
                        notes.push_back(
                            {srIdx, entry / 7, scale::notePitch(state, variant, entry)});
                    }
                }
            }
        }
    }
    return notes;
}

// The waveform a one-note phrase of this pitch plays on, as the compiler picks it (veena by tone
// 0 Normal, 1 Treble+, 2 Bass+).
inline int waveformOf(int instru, int veenaTone, int pitch) {
    return compiler::PhraseToneBand(instru, veenaTone, pitch, pitch, pitch);
}

} // namespace melodra::data::test
