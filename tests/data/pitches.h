#pragma once

// Every pitch (0.1 Hz) the compiler can give a swara, and the tone band it picks for a note.

#include <cmath>
#include <vector>

namespace melodra::data::test {

inline constexpr int kSrMul[] = {4400, 4662, 4939, 5233, 5544, 5873, 6223,
                                 6593, 6985, 7400, 7840, 8306, 8800, 9323};

// Upper-octave pitches of every swara variant a melam can use, natural and tempered.
inline constexpr int kUpperNatural[] = {5233, 5513, 5887, 6202, 6541, 6977,
                                        7442, 7849, 8269, 8721, 9303, 9934};
inline constexpr int kUpperTempered[] = {5233, 5544, 5873, 6223, 6593, 6985,
                                         7400, 7840, 8306, 8800, 9323, 9878};

inline long roundHalfEven(double x) {
    return std::lrint(x);
}

// The instrument's octave folded into the reference Sa, with a fine adjustment in cents.
inline long srDivFor(int instru, int cents) {
    double base = instru <= 1 ? 10466.0 : instru == 2 ? 5233.0 : double(roundHalfEven(5233 / 2.0));
    return roundHalfEven(base / float(std::pow(2.0, cents / 1200.0)));
}

struct Note {
    int octave; // 0 lower, 1 middle, 2 upper
    int pitch;  // 0.1 Hz
};

// Every note of every octave, sruthi and scale, at the given fine adjustment.
inline std::vector<Note> allNotes(int instru, int cents) {
    std::vector<Note> notes;
    long srDiv = srDivFor(instru, cents);
    for (const auto* upper : {kUpperNatural, kUpperTempered}) {
        for (int v = 0; v < 12; ++v) {
            long table[3] = {roundHalfEven(upper[v] / 4.0), roundHalfEven(upper[v] / 2.0),
                             upper[v]};
            for (int srMul : kSrMul) {
                for (int octave = 0; octave < 3; ++octave) {
                    notes.push_back(
                        {octave, int(roundHalfEven(double(table[octave]) * srMul / srDiv))});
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
