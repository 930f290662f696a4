#pragma once

#include "dronetuning.h"
#include "melodra/alphabet/alphabet.h"

#include <array>
#include <string>

namespace melodra::scale {

inline constexpr int kSruthiMin = -3;
inline constexpr int kSruthiMax = 10;
inline constexpr int kSruthiCount = kSruthiMax - kSruthiMin + 1;

// freqTbl[variant][note]: note is the spelling-table entry (canonical index 0..20, then the
// alternative spellings 22..27 holding copies of ri and ni). Unused entries are 0.
using PitchTable = std::array<std::array<int, alphabet::kSpellingEntries>, 4>;

struct SruthiEntry {
    const char* menuCaption;
    int srMul;
    const char* droneFile;
    const char* shortName;
};
const SruthiEntry& sruthiEntry(int srIdx); // srIdx -3..10

struct PitchState {
    PitchTable freqTbl{};
    bool eqTemp = false;
    int srIdx = 2;
    int srMul = 5873;
    int srDiv = 10466;
    float fineRatio = 1.0F; // 2^(cents/1200) of the fine adjustment in force
    DroneTuning droneTuning = DroneTuning::Pa;
};

void LoadNaturalScale(PitchState& state);
void LoadTemperedScale(PitchState& state);
void SetSruthiRatio(PitchState& state, int srIdx, int instru);

// Pitch in 0.1 Hz of a note: freqTbl[variant][entry] x srMul / srDiv, rounded half to even.
int notePitch(const PitchState& state, int variant, int entry);

// Caption of the fine-adjust menu item for the cents its dialog shows.
std::string fineAdjustCaption(int cents);

} // namespace melodra::scale
