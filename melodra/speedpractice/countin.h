#pragma once

#include "melodra/compiler/playdata.h"
#include "melodra/thaalam/settings.h"

namespace melodra::speedpractice {

// Puts one avartanam of silence in front of closed play data, one block of rest per aksharam of
// the settings' cycle, each as long as the beat spacing; the player sounds the automatic beats
// of the cycle over them whatever the thaalam type (BeatSwitch::countIn). Gives the number of
// blocks put in, or 0 when the data has no room for them.
int prependCountIn(compiler::PlayData& data, const thaalam::ThaalamSettings& settings);

} // namespace melodra::speedpractice
