#pragma once

// Every pitch (0.1 Hz) the compiler can give a swara, and the tone band it picks for a note.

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

// Band edges of an instrument (veena by tone 0 Normal, 1 Treble+, 2 Bass+); empty: always 0.
inline std::vector<int> bandEdges(int instru, int veenaTone) {
    if (instru == 3) {
        return {0, 5400, 6820, 13000, 16000, 20000};
    }
    if (instru <= 1) {
        static const std::vector<int> tones[3] = {{0, 1200, 1600, 2000, 2400, 20000},
                                                  {0, 1500, 2000, 2400, 3000, 20000},
                                                  {0, 750, 900, 1200, 1800, 20000}};
        return tones[veenaTone];
    }
    return {};
}

// The band of a one-note phrase.
inline int toneBand(const std::vector<int>& edges, int pitch) {
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        if (edges[k] <= pitch && pitch < edges[k + 1]) {
            return int(k);
        }
    }
    return 0;
}

} // namespace melodra::data::test
