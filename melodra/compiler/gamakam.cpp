#include "gamakam.h"

#include "melodra/common/instrument.h"
#include "melodra/common/listsplit.h"
#include "melodra/common/numbers.h"

#include <algorithm>
#include <vector>

namespace melodra::compiler {

namespace {

constexpr int kBandCount = 5;

const std::vector<int>& bandEdges(int instru, int veenaTone) {
    static const std::vector<int> flute = splitNumbers("0,5400,6820,13000,16000,20000", ',');
    static const std::vector<int> veenaNormal = splitNumbers("0,1200,1600,2000,2400,20000", ',');
    static const std::vector<int> veenaTreble = splitNumbers("0,1500,2000,2400,3000,20000", ',');
    static const std::vector<int> veenaBass = splitNumbers("0, 750,900,1200,1800, 20000", ',');
    if (instru == Instrument::kFlute1) {
        return flute;
    }
    if (veenaTone == 1) {
        return veenaTreble;
    }
    return veenaTone == 2 ? veenaBass : veenaNormal;
}

// The veena's top band spans more than two octaves, too wide for one waveform to stay bright at
// its low end and free of aliasing at its high end. Its phrases therefore play on waveform
// 4 + j, j chosen by the highest pitch against these edges (0.1 Hz; each step under a minor
// third), from a waveform made for that range; waveform 10 takes everything above the last.
constexpr int kVeenaTopWaveform = 4;
constexpr int kVeenaSubEdges[] = {3000, 3620, 4360, 5260, 6340, 7640};

int veenaWaveform(int highestPitch) {
    int j = 0;
    for (int edge : kVeenaSubEdges) {
        if (highestPitch >= edge) {
            ++j;
        }
    }
    return kVeenaTopWaveform + j;
}

// Bands include their lower edge only: flute pitch 5400 is in band 1. A pitch outside the whole
// table gives band 0, even one above it.
int bandOf(const std::vector<int>& edges, int pitch) {
    for (int k = 0; k < kBandCount; ++k) {
        if (edges[k] <= pitch && pitch < edges[k + 1]) {
            return k;
        }
    }
    return 0;
}

} // namespace

// A slide is shorter than its steady part: 200 gives 128, 33 gives 16.
int SlideLen(int steady) {
    if (steady >= 480) {
        return 240;
    }
    if (steady >= 320) {
        return 192;
    }
    if (steady >= 192) {
        return 128;
    }
    if (steady >= 128) {
        return 64;
    }
    if (steady >= 64) {
        return 32;
    }
    return steady >= 33 ? 16 : 0;
}

int ToneBand(int instru, int veenaTone, int firstPitch, int lastPitch) {
    if (!Instrument(instru).isVeena() && instru != Instrument::kFlute1) {
        return 0;
    }
    const std::vector<int>& edges = bandEdges(instru, veenaTone);
    int a = bandOf(edges, firstPitch);
    int b = bandOf(edges, lastPitch);
    int c = a;
    if (b - a > 1) {
        c = static_cast<int>(roundHalfEven(a + (b - a + 0.5) / 2));
    }
    if (c == 3 && b == 4) {
        c = 4;
    }
    return std::clamp(c, 0, kBandCount - 1);
}

int PhraseToneBand(int instru, int veenaTone, int firstPitch, int lastPitch, int highestPitch) {
    int band = ToneBand(instru, veenaTone, firstPitch, lastPitch);
    if (instru != 0 && instru != 1 && instru != 3) {
        return band;
    }
    const std::vector<int>& edges = bandEdges(instru, veenaTone);
    if (highestPitch >= edges[kBandCount]) {
        return 0;
    }
    band = std::max(band, bandOf(edges, highestPitch));
    bool veena = Instrument(instru).isVeena();
    return veena && band == kVeenaTopWaveform ? veenaWaveform(highestPitch) : band;
}

} // namespace melodra::compiler
