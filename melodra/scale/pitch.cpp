#include "pitch.h"

#include "melodra/common/instrument.h"
#include "melodra/common/numbers.h"

#include <array>

namespace melodra::scale {

namespace {

// The swara 0..6 is the column within an octave and the variant 0..3 the row of freqTbl; both
// pitches are in 0.1 Hz.
struct UpperNote {
    int swara;
    int variant;
    int natural;
    int tempered;
};

// Upper octave at 1 kattai. The natural values are the just ratios applied to 5233 and cut.
constexpr std::array<UpperNote, 16> kUpperOctave = {{
    {0, 0, 5233, 5233},
    {1, 1, 5513, 5544},
    {1, 2, 5887, 5873},
    {1, 3, 6202, 6223},
    {2, 0, 5887, 5873},
    {2, 1, 6202, 6223},
    {2, 2, 6541, 6593},
    {3, 1, 6977, 6985},
    {3, 2, 7442, 7400},
    {4, 0, 7849, 7840},
    {5, 1, 8269, 8306},
    {5, 2, 8721, 8800},
    {5, 3, 9303, 9323},
    {6, 0, 8721, 8800},
    {6, 1, 9303, 9323},
    {6, 2, 9934, 9878},
}};

// Stands in srIdx order from -3, so position 5 is srIdx 2, the 2 Kattai entry with 5873. Moving an
// entry changes what an srIdx means.
constexpr std::array<SruthiEntry, kSruthiCount> kSruthis = {{
    {"&Lower Octave of 6 - A", 4400, "srlo6.wav", "l.o.of 6 kt (A)"},
    {"&Lower Octave.of 6.5 - A#", 4662, "srlo6he.wav", "l.o.of 6.5 kt (A#)"},
    {"&Lower Octave of 7 - B", 4939, "srhfe.wav", "l.o.7 kt (B)"},
    {"&1 Kattai - C", 5233, "sr1e2.wav", "1 kt (C)"},
    {"&1.5 Kattai - C#", 5544, "sr1he.wav", "1.5 kt (C#)"},
    {"&2 Kattai - D", 5873, "sr2e.wav", "2 kt - D"},
    {"&2.5 Kattai - D#", 6223, "sr2he.wav", "2.5 kt - D#"},
    {"&3 Kattai - E", 6593, "sr3e.wav", "3 kt (E)"},
    {"&4 Kattai - F", 6985, "sr4e.wav", "4 kt - F"},
    {"&4.5 Kattai - F#", 7400, "sr4he.wav", "4.5 kt - F#"},
    {"&5 Kattai - G", 7840, "sr5.wav", "5 kt - G"},
    {"&5.5 Kattai - G#", 8306, "sr5h.wav", "5.5 kt - G#"},
    {"&6 Kattai - A", 8800, "sr6b.wav", "6 kt - A"},
    {"&6.5 Kattai - A#", 9323, "sr6hb.wav", "6.5 kt - A#"},
}};

constexpr int kReferenceSa = 5233;
constexpr int kFirstRiCopy = 22;
constexpr int kFirstNiCopy = 25;

void loadScale(PitchState& state, bool tempered) {
    // Entries that no note fills must read 0, whatever the table held before.
    state.freqTbl = {};
    for (const UpperNote& note : kUpperOctave) {
        int upper = tempered ? note.tempered : note.natural;
        auto& row = state.freqTbl[note.variant];
        row[14 + note.swara] = upper;
        // Halves go to the even number: 5233 gives 2616.5 and so 2616, while 5887 gives 2943.5 and
        // so 2944.
        row[7 + note.swara] = static_cast<int>(roundHalfEven(upper / 2.0));
        row[note.swara] = static_cast<int>(roundHalfEven(upper / 4.0));
    }
    // The spellings with "e" are the same notes as ri and ni.
    for (auto& row : state.freqTbl) {
        // Has to follow the fill above, as it copies finished values: ri to 22..24 and ni to
        // 25..27, one per octave.
        for (int octave = 0; octave < 3; ++octave) {
            row[kFirstRiCopy + octave] = row[7 * octave + 1];
            row[kFirstNiCopy + octave] = row[7 * octave + 6];
        }
    }
}

} // namespace

const SruthiEntry& sruthiEntry(int srIdx) {
    // An srIdx outside -3..10 makes at() throw std::out_of_range.
    return kSruthis.at(srIdx - kSruthiMin);
}

void LoadNaturalScale(PitchState& state) {
    loadScale(state, false);
}
void LoadTemperedScale(PitchState& state) {
    loadScale(state, true);
}

void SetSruthiRatio(PitchState& state, int srIdx, int instru) {
    state.srIdx = srIdx;
    state.srMul = sruthiEntry(srIdx).srMul;
    double base = kReferenceSa;
    if (Instrument(instru).isVeena()) {
        base *= 2; // the veena sounds an octave below the table
    } else if (Instrument(instru).isFlute()) {
        base = static_cast<double>(roundHalfEven(base / 2)); // the flutes an octave above
    }
    state.srDiv = static_cast<int>(roundHalfEven(base / state.fineRatio));
}

int notePitch(const PitchState& state, int variant, int entry) {
    // For variant 0, entry 14, with srMul 5873 and srDiv 10466, this is 5233 x 5873 / 10466 =
    // 2936.5, which rounds to 2936.
    double pitch = static_cast<double>(state.freqTbl[variant][entry]) * state.srMul / state.srDiv;
    return static_cast<int>(roundHalfEven(pitch));
}

std::string fineAdjustCaption(int cents) {
    return "Fine Adjust Sruthi(current " + signedText(cents) + " cents)";
}

} // namespace melodra::scale
