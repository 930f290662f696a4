#pragma once

#include "melodra/compiler/playdata.h"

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

struct Contour {
    std::vector<Segment> segments;
    std::vector<std::int64_t> phraseStarts;
    std::vector<std::int64_t> blockStarts; // one per block, then the end of the play
    std::int64_t length = 0;
};

// The melody's pitch over time from compiled play data, without rendering audio. Segment
// lengths follow the renderer's running tick clock, so that every boundary falls on the sample
// where the sound changes; a block that fills the play buffer stops where the renderer stops it.
Contour contourOf(const compiler::PlayData& data, int rate);

// The pitch at one output sample; empty in a rest or outside the play.
std::optional<double> pitchAt(const Contour& contour, std::int64_t sample);

// Cents of a pitch above the drone's Sa.
double centsAbove(double hz, double saHz);

} // namespace melodra::contour
