#pragma once

#include "cents.h"
#include "pitchtracker.h"

#include <vector>

namespace melodra::singalong {

// The longest lead or lag of a recording against the notation that is looked for.
inline constexpr double kMaxOffsetSeconds = 2.0;

// Where the notation's start lies in the recording, in seconds (negative when the recording
// begins after it): the shift, within two seconds either way, at which the sung pitch track
// matches the written one best.
double findOffset(const std::vector<PitchFrame>& sung, const CentsScale& scale, double playSeconds);

// How well a sung pitch matches a written one: 1 when equal, down to 0 at a quarter tone.
double pitchMatch(const CentsScale& scale, const PitchFrame& sung,
                  const std::optional<double>& written);

} // namespace melodra::singalong
