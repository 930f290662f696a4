#pragma once

#include "settings.h"
#include "tonegen/tonegen.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace melodra::thaalam {

inline constexpr std::int32_t kManualBeatMarker = TONEGEN_MARK_PLUS;   // a block begun by "+"
inline constexpr std::int32_t kBeatSwitchMarker = TONEGEN_MARK_DOLLAR; // a block begun by "$"

// The automatic-beat switch of one play or one WAV export.
struct BeatSwitch {
    bool on = true;
    bool restartPending = true; // the first block restarts the beat clock
    // Blocks of a count-in still to come before the music: their beats sound whatever the type,
    // and the music's first block starts the cycle again with the type's own beats.
    int countIn = 0;
    bool musicNext = false;
};

// What the player does with one block.
struct BlockHandOver {
    std::size_t firstElement = 0; // the block goes to the renderer from this element on
    bool restartBeats = false;
    bool strokeDue = false; // a manual stroke sounds when this block starts playing
};

// Start of a play or an export: the switch is on and automatic beats run when the type is Auto.
BeatSwitch startBeats(ThaalamSettings& settings);

// Acts on the marker in front of a block (block = the play data from the block's first element).
// With Auto, 146 flips the switch: off silences the beats, on restarts the cycle at this block.
// With Manual, 147 makes a stroke due and keeps the automatic beats silent. The marker itself
// is never handed to the renderer.
BlockHandOver handOverBlock(ThaalamSettings& settings, BeatSwitch& beatSwitch,
                            std::span<const std::int32_t> block);

// End of a play: automatic beats are ready again when the type is Auto.
void restoreBeats(ThaalamSettings& settings);

} // namespace melodra::thaalam
