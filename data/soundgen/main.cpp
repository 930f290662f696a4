// Writes the instruments' wave tables, the drone loops and the beat sounds into one folder.
// Usage: soundgen <folder>

#include "instruments.h"
#include "period.h"
#include "soundfile.h"
#include "sruthis.h"
#include "strokes.h"
#include "tanpura.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace melodra::data;

namespace {

// The drone sits 9 dB below a steady Flute 1 note (a pure tone at -1 dBFS) when both are mixed
// with equal weight, as at drone volume 5 with a flute.
const double kDroneRms = kFullPeak / std::sqrt(2.0) * std::pow(10.0, -9.0 / 20.0);

// The beat file holds one stroke per drone pitch from srIdx -1 up, then those for -3 and -2.
std::vector<int16_t> beatFile() {
    std::vector<int16_t> all;
    auto add = [&](const Sruthi& sruthi) {
        auto stroke = beatStroke(sruthi.srMul / 20.0);
        all.insert(all.end(), stroke.begin(), stroke.end());
    };
    for (const Sruthi& sruthi : kSruthis) {
        if (sruthi.srIdx >= -1) {
            add(sruthi);
        }
    }
    add(kSruthis[0]);
    add(kSruthis[1]);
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
    for (const Sruthi& sruthi : kSruthis) {
        ok = ok &&
             writeWave(folder + sruthi.droneFile, tanpuraLoop(veenaSaHz(sruthi.srMul), kDroneRms));
    }
    ok = ok && writeWave(folder + "talsnd10.wav", beatFile());
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
