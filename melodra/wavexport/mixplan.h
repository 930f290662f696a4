#pragma once

#include "melodra/playback/echosettings.h"

#include <cstdint>
#include <span>

namespace melodra::wavexport {

// What the renderer is given for one drone volume, instrument and echo: its drone weight, the
// factor its drone samples are scaled by, and the strokes' volumes.
struct MixWeights {
    // The renderer mixes (drone x weight + 10 x melody) / (weight + 10).
    std::int32_t rendererWeight = 0;
    // Every drone sample is multiplied by this before the renderer weighs it.
    double droneScale = 0.0;
    // Beat volume v sounds at v x strokeNumerator / strokeDenominator.
    std::int32_t strokeNumerator = 1;
    std::int32_t strokeDenominator = 1;
};

// The weights of a mix: the melody keeps its level at every drone volume up to the default and
// with echo on or off, the drone sounds in proportion to its volume, and a flute's strokes are
// softer, as its steady tone peaks far lower than a pluck of the same loudness.
MixWeights mixWeights(int instru, int droneVolume, const playback::EchoSettings& echo);

// The same mix with the melody silent: the renderer's melody share made negligible (below
// one step of a sample) and the drone scaled so that it sounds as before.
MixWeights withoutMelody(const MixWeights& weights);

// The drone as the renderer takes it: each loaded sample times the scale, truncated and held
// to 16 bits.
void scaleDrone(std::span<const std::int16_t> loaded, double scale, std::span<std::int16_t> out);

} // namespace melodra::wavexport
