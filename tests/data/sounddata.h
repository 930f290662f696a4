#pragma once

// The generated files, and what the synthesizer and the players expect of each.

#include "melodra/scale/dronetuning.h"
#include "melodra/scale/pitch.h"

#include <string>
#include <vector>

namespace melodra::data::test {

struct Instrument {
    int instru;
    const char* file;
    int waveforms;
    int stages;
    std::vector<int> tones; // veena tones; {0} for the others
};

inline const std::vector<Instrument>& instruments() {
    static const std::vector<Instrument> all = {{0, "vnm16f.tbn", 11, 6, {0, 1, 2}},
                                                {1, "vnm16f.tbn", 11, 6, {0, 1, 2}},
                                                {2, "tlpa2.tbn", 1, 6, {0}},
                                                {3, "flm16.tbn", 11, 5, {0}},
                                                {4, "flhhm5.tbn", 11, 5, {0}}};
    return all;
}

inline const char* droneFile(int srIdx) {
    return scale::sruthiEntry(srIdx).droneFile;
}

// One drone of every sruthi in every tuning.
struct Drone {
    int srIdx;
    scale::DroneTuning tuning;
    std::string file;
};
inline std::vector<Drone> allDrones() {
    std::vector<Drone> all;
    for (int k = 0; k < scale::kDroneTuningCount; ++k) {
        for (int srIdx = scale::kSruthiMin; srIdx <= scale::kSruthiMax; ++srIdx) {
            auto tuning = static_cast<scale::DroneTuning>(k);
            all.push_back({srIdx, tuning, scale::droneFile(srIdx, tuning)});
        }
    }
    return all;
}

inline constexpr const char* kBeatFile = "talsnd10.wav";
inline constexpr int kStrokeSamples = 3000;

// Byte offset of the stroke of drone pitch srIdx (-3..10) in the beat file.
inline long strokeOffset(int srIdx) {
    return 6000L * (srIdx < -1 ? srIdx + 14 : srIdx) + 6044;
}

} // namespace melodra::data::test
