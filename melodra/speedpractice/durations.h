#pragma once

#include "melodra/compiler/playdata.h"

namespace melodra::speedpractice {

// Multiplies every rest, steady part and glide of closed play data by num / den. The fraction a
// duration loses to whole ticks is carried to the next, so the music as a whole keeps its time
// against the beats.
void scaleDurations(compiler::PlayData& data, int num, int den);

// First, second or third speed (kalam 1, 2, 3): the compiled durations as written, halved or
// quartered; the beats keep their spacing, so that two or four notes fall where one did.
void applyKalam(compiler::PlayData& data, int kalam);

} // namespace melodra::speedpractice
