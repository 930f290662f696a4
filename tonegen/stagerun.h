#pragma once

#include "tonegen/tonegen.h"

#include <cstdint>

namespace tonegen {

// The stage rows of one waveform as the vector kernel reads them, laid out when the tables
// are loaded: for stage s and table index c, the four values one sample between stages s and
// s + 1 needs, {row s at c, row s at c + 1, row s + 1 at c, row s + 1 at c + 1}, with c + 1
// taken as 0 at the end of the period. One plain 16-byte load per sample then replaces the
// four gathers of single values.
using StagePairs = int32_t[TONEGEN_STAGES - 1][TONEGEN_PERIOD_MAX][4];
extern StagePairs stagePairs[TONEGEN_WAVEFORMS];

// Lays out stagePairs from wtb, tblsize and numtb; the loader calls it after reading tables.
void layOutStagePairs();

// The melody values of a run of samples that share one pair of stages: for each phase, the
// interpolation within the period in both stage rows and the cross-fade between them.
struct StageRun {
    const float* phases;
    int32_t count;
    // The stage pair's values by table index (see StagePairs).
    const int32_t (*pair)[4];
    // Phrase position of the first sample less the stage's point, and the stage's length
    // (not 0).
    int64_t sincePoint;
    int64_t distance;
    int64_t* melody;
};

// Whether the vector kernel is used: the processor has AVX2 and TONEGEN_SCALAR is not set in
// the environment (read once).
bool vectorKernel();

// The largest distance from the stage's point, in stage lengths, that the vector kernel takes:
// its cross-fade then stays well inside 32 bits.
inline constexpr int64_t vectorReachInStages = int64_t{1} << 14;

// Works out run.count values with AVX2, run.count a multiple of 8. Every float operation is
// the scalar path's, in its order.
void stageRunAvx2(const StageRun& run);

// The mix of melody and drone for a run of samples:
// y = (float)(drone * weight) + (float)(10 * melody) * gain, over (float)(weight + 10), truncated.
struct MixRun {
    const int64_t* melody; // each within 32 bits
    const int32_t* drone;  // drone samples
    int32_t count;
    int32_t weight; // at most maxVectorWeight
    float gain;
    int32_t* mixed;
};

// Drone weights up to this keep drone sample x weight within 32 bits.
inline constexpr int32_t maxVectorWeight = 65535;

// Works out run.count mixes with AVX2, run.count a multiple of 8, with the scalar path's float
// operations in its order.
void mixRunAvx2(const MixRun& run);

} // namespace tonegen
