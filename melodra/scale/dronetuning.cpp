#include "dronetuning.h"

#include "pitch.h"

namespace melodra::scale {

LowStringRatio lowStringRatio(DroneTuning tuning) {
    switch (tuning) {
    case DroneTuning::Ma:
        return {2, 3};
    case DroneTuning::Ni:
        return {15, 16};
    case DroneTuning::Pa:
        break;
    }
    return {3, 4};
}

std::string droneFile(int srIdx, DroneTuning tuning) {
    std::string name = sruthiEntry(srIdx).droneFile;
    if (tuning == DroneTuning::Pa) {
        return name;
    }
    std::string stem = name.substr(0, name.size() - 4); // the name less ".wav"
    return stem + (tuning == DroneTuning::Ma ? "-ma" : "-ni") + ".wav";
}

DroneTuning droneTuningOf(int stored) {
    return (stored >= 0 && stored < kDroneTuningCount) ? static_cast<DroneTuning>(stored)
                                                       : DroneTuning::Pa;
}

} // namespace melodra::scale
