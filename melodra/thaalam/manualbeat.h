#pragma once

#include "settings.h"

#include <cstdint>

namespace melodra::thaalam {

inline constexpr int kBell = 0;
inline constexpr int kWood = 1;
inline constexpr int kDrum = 2;

// Program, instrument and offset of a stroke instrument (Bell, Wood, Drum), and the note that
// follows from them, the stroke pitch and the drone pitch srIdx.
void setManualInstrument(ThaalamSettings& settings, int instrument, int srIdx);
void setManualPitch(ThaalamSettings& settings, int pitch, int srIdx);
void updateManualBeatNote(ThaalamSettings& settings, int srIdx);

// The three short messages of one stroke, status in the lowest byte.
struct StrokeMessages {
    std::uint32_t programChange;
    std::uint32_t noteOn;
    std::uint32_t noteOff;
};
StrokeMessages strokeMessages(const ThaalamSettings& settings);

} // namespace melodra::thaalam
