#pragma once

#include "soundengine.h"

#include <cstdint>

namespace melodra::wavexport {

// Samples over which the ending fades to 0: 20 ms.
inline constexpr std::int32_t kEndingFadeSamples = 220;

// The end of a play or an export, rendered after its last block into call.outBuf: the drone
// goes on while the echo's tail and a beat sound still sounding ring out, no new beat begins,
// and the whole fades over its last kEndingFadeSamples samples to an exact 0. Play and export
// both end with it, so they stay equal. Returns the samples written, or the renderer's
// negative code. call.block and call.restartBeats are its own.
std::int32_t renderEnding(SoundEngine& engine, BlockRender call);

// The samples of the ending with these settings (for a renderer that gives at least as many
// as its rest asks for): four rounds of the echo's taps, or the longest beat sound while beats
// are on, and at least the fade.
std::int32_t endingSamples(const playback::EchoSettings& echo,
                           const thaalam::ThaalamSettings& beats);

} // namespace melodra::wavexport
