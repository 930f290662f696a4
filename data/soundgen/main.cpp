// Writes the instruments' wave tables, the drone loops and the beat sounds into one folder.
// Usage: soundgen <folder>

#include "instruments.h"
#include "melodra/scale/dronetuning.h"
#include "melodra/scale/pitch.h"
#include "period.h"
#include "soundfile.h"
#include "strokes.h"
#include "tanpura.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace melodra;
using namespace melodra::data;

namespace {

// The drone's RMS: 9 dB below a steady tone peaking at 6740 (2.3 dB under a Flute 1 note), so
// it sits about 11.5 dB under a flute at drone volume 5 and 14.7 dB under the veena, which
// mixes it at half the weight. Pitch reading of a line under the drone is tuned to this level.
const double kDroneRms = 6740.0 / std::sqrt(2.0) * std::pow(10.0, -9.0 / 20.0);

// One stroke per drone pitch from srIdx -1 up, then those for -3 and -2. Each sits on the
// table's upper Sa as the veena plays it (srMul / 20 Hz).
std::vector<int16_t> beatFile() {
    std::vector<int16_t> all;
    for (int srIdx : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -3, -2}) {
        auto stroke = beatStroke(scale::sruthiEntry(srIdx).srMul / 20.0);
        all.insert(all.end(), stroke.begin(), stroke.end());
    }
    return all;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/";
    bool ok = writeTable(folder + "vnm16f.tbn", veenaTable()) &&
              writeTable(folder + "flm16.tbn", fluteTable()) &&
              writeTable(folder + "flhhm5.tbn", flute2Table()) &&
              writeTable(folder + "tlpa2.tbn", pluckedToneTable());
    // The drone's Sa is the veena's middle Sa, two octaves below the table's upper Sa.
    for (int srIdx = scale::kSruthiMin; srIdx <= scale::kSruthiMax; ++srIdx) {
        double saHz = scale::sruthiEntry(srIdx).srMul / 40.0;
        for (int k = 0; k < scale::kDroneTuningCount; ++k) {
            auto tuning = static_cast<scale::DroneTuning>(k);
            ok = ok && writeWave(folder + scale::droneFile(srIdx, tuning),
                                 tanpuraLoop(saHz, kDroneRms, scale::lowStringRatio(tuning)));
        }
    }
    ok = ok && writeWave(folder + "talsnd10.wav", beatFile());
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
