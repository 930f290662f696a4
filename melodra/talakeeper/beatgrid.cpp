#include "beatgrid.h"

#include <algorithm>
#include <cmath>

namespace melodra::talakeeper {

BeatGrid::BeatGrid(std::vector<contour::BeatRun> runs, float samplesPerAksharam, int aksharams,
                   int nadai)
    : runs_(std::move(runs)), spacing_(static_cast<double>(samplesPerAksharam)),
      aksharams_(aksharams), nadai_(std::max(1, nadai)) {}

void BeatGrid::appendPass(const std::vector<contour::BeatRun>& runs, std::int64_t offset) {
    for (const contour::BeatRun& run : runs) {
        if (run.continued && run.start == 0 && !runs_.empty() && runs_.back().end == offset) {
            runs_.back().end = offset + run.end;
        } else {
            runs_.push_back({offset + run.start, offset + run.end, run.continued});
        }
    }
}

std::int64_t BeatGrid::onsetAfterRestart(std::int64_t k) const {
    return static_cast<std::int64_t>(static_cast<double>(k) * spacing_);
}

std::vector<TalaPosition> BeatGrid::aksharamsBetween(std::int64_t from, std::int64_t to) const {
    std::vector<TalaPosition> out;
    if (spacing_ <= 0) {
        return out;
    }
    std::int64_t cycle = std::max(1, aksharams_);
    for (const contour::BeatRun& run : runs_) {
        std::int64_t lo = std::max(from, run.start);
        std::int64_t hi = std::min(to, run.end);
        // One before the estimate, as the truncated onsets may fall a sample either side of it.
        auto k = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(static_cast<double>(lo - run.start) / spacing_) - 1);
        for (; lo < hi && run.start + onsetAfterRestart(k) < hi; ++k) {
            std::int64_t onset = run.start + onsetAfterRestart(k);
            if (onset >= lo) {
                out.push_back(
                    {true, static_cast<int>(k % cycle), 0, static_cast<int>(k / cycle) + 1, onset});
            }
        }
    }
    return out;
}

TalaPosition BeatGrid::at(std::int64_t sample) const {
    TalaPosition position;
    auto run = std::find_if(runs_.begin(), runs_.end(), [sample](const contour::BeatRun& r) {
        return sample >= r.start && sample < r.end;
    });
    if (run == runs_.end() || aksharams_ <= 0 || spacing_ < 1) {
        return position;
    }
    std::int64_t offset = sample - run->start;
    auto k = static_cast<std::int64_t>(std::floor(static_cast<double>(offset) / spacing_));
    while (onsetAfterRestart(k + 1) <= offset) {
        ++k;
    }
    while (k > 0 && onsetAfterRestart(k) > offset) {
        --k;
    }
    std::int64_t from = onsetAfterRestart(k);
    std::int64_t to = onsetAfterRestart(k + 1);
    position.running = true;
    position.aksharam = static_cast<int>(k % aksharams_);
    position.avartanam = static_cast<int>(k / aksharams_) + 1;
    position.subBeat = static_cast<int>(std::min<std::int64_t>(
        nadai_ - 1, (offset - from) * nadai_ / std::max<std::int64_t>(1, to - from)));
    position.onset = run->start + from;
    return position;
}

} // namespace melodra::talakeeper
