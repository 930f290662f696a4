#pragma once

#include "melodra/contour/contour.h"

#include <cstdint>
#include <vector>

namespace melodra::talakeeper {

// Where the count stands at one output sample.
struct TalaPosition {
    bool running = false;   // false before the play, after it and while the beats are off
    int aksharam = 0;       // in the cycle, from 0
    int subBeat = 0;        // in the aksharam, 0 .. nadai - 1
    int avartanam = 0;      // the cycle's count, from 1
    std::int64_t onset = 0; // the sample the aksharam's beat falls on
};

// The beat grid of one play as the renderer's beat clock keeps it: from each restart the k-th
// aksharam falls on the sample truncated from k times the spacing, as the clock adds the
// single-precision spacing up in double precision.
class BeatGrid {
  public:
    BeatGrid() = default;
    BeatGrid(std::vector<contour::BeatRun> runs, float samplesPerAksharam, int aksharams,
             int nadai);

    // Adds the beat runs of the next pass of a loop, which starts at offset on the grid's
    // timeline: a run that the clock continues joins the one the pass before ended with.
    void appendPass(const std::vector<contour::BeatRun>& runs, std::int64_t offset);

    TalaPosition at(std::int64_t sample) const;

    // The onset of the k-th aksharam after a restart, in samples from it.
    std::int64_t onsetAfterRestart(std::int64_t k) const;

    // The aksharams whose beats fall in [from, to), in order, each counted from the restart of
    // its run.
    std::vector<TalaPosition> aksharamsBetween(std::int64_t from, std::int64_t to) const;

  private:
    std::vector<contour::BeatRun> runs_;
    double spacing_ = 0;
    int aksharams_ = 0;
    int nadai_ = 1;
};

} // namespace melodra::talakeeper
