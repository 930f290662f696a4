#pragma once

#include "melodra/compiler/playdata.h"
#include "melodra/thaalam/blockbeats.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace melodra::contour {

enum class SegmentKind { Steady, Glide, Rest };

// One stretch of the melody as the renderer plays it, in output samples from the start of the
// play: a steady part keeps its pitch, a glide moves in a straight line from one pitch to the
// next, a rest has none.
struct Segment {
    SegmentKind kind = SegmentKind::Rest;
    std::int64_t start = 0;
    std::int64_t end = 0;
    double startHz = 0; // 0 in a rest
    double endHz = 0;
    int block = 0;
};

// A stretch of the play in which the beat clock runs from its own restart: the tala's cycle
// starts on its first sample. With Auto thaalam a "$" that switches the beats off ends it, one
// that switches them back on starts the next; otherwise the one stretch runs through the play.
struct BeatRun {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool continued = false; // the clock runs on from the pass before: a loop's repeat
};

struct Contour {
    std::vector<Segment> segments;
    std::vector<BeatRun> beatRuns;
    std::vector<std::int64_t> phraseStarts;
    std::vector<std::int64_t> blockStarts; // one per block, then the end of the play
    std::int64_t length = 0;
    thaalam::BeatSwitch beatSwitchAfter; // as the player leaves it after the last block
};

// The melody's pitch over time from compiled play data, without rendering audio. Segment
// lengths follow the renderer's running tick clock, so that every boundary falls on the sample
// where the sound changes; a block that fills the play buffer stops where the renderer stops it.
// The clock starts again where the player restarts the beats: with Auto thaalam, at a "$" that
// switches them back on. A loop's repeat takes the switch as the pass before left it
// (loopFrom): the clock runs on from that pass unless a "$" restarts it.
Contour contourOf(const compiler::PlayData& data, int rate, thaalam::ThaalamSettings beats = {},
                  const thaalam::BeatSwitch* loopFrom = nullptr);

// The pitch at one output sample; empty in a rest or outside the play.
std::optional<double> pitchAt(const Contour& contour, std::int64_t sample);

// The block that sounds at one output sample; the first or last block outside the play.
int blockAtSample(const Contour& contour, std::int64_t sample);

// Cents of a pitch above the drone's Sa.
double centsAbove(double hz, double saHz);

} // namespace melodra::contour
