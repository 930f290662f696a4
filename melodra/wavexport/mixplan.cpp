#include "mixplan.h"

#include "melodra/common/instrument.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace melodra::wavexport {

namespace {

// Up to this drone volume the melody keeps its level; above it the drone takes a share of it,
// as a mix of the two always did.
constexpr int kFullMelodyVolume = 5;
constexpr double kMelodyWeight = 10.0;
// The renderer's largest drone weight: against it the melody's share of a sample is under a
// third of one step.
constexpr std::int32_t kMutedRendererWeight = 1000000;
// The drone's gain per step of volume. The veena's pluck dies away under the drone, so the
// veena is given less of it; at volume 5 each melody then stands 12.7-12.9 dB over the drone.
constexpr double kVeenaDronePerVolume = 0.096;
constexpr double kFluteDronePerVolume = 0.115;
// The part of the sound an echo on these taps leaves direct: 1 - strength for each tap.
double direct(const std::array<float, playback::kEchoTaps>& strengths) {
    double kept = 1.0;
    for (std::size_t t = 0; t < static_cast<std::size_t>(playback::kEchoTapsRendered); ++t) {
        kept *= 1.0 - std::clamp(static_cast<double>(strengths[t]), 0.0, 1.0);
    }
    return kept;
}

} // namespace

MixWeights mixWeights(int instru, int droneVolume, const playback::EchoSettings& echo) {
    MixWeights weights;
    if (droneVolume < 0) {
        weights.rendererWeight = droneVolume; // refused by the renderer, as before
        return weights;
    }
    bool flute = Instrument(instru).isFlute();
    // The melody and drone sound direct at the level the usual echo leaves them, whatever the
    // echo: a weaker echo, or none, makes nothing louder, and the peaks keep their room.
    static const double usualDirect = direct(playback::EchoSettings{}.echoStrengths);
    double ratio = (echo.echoCount == 0 ? 1.0 : direct(echo.echoStrengths)) / usualDirect;
    double melodyShare = std::max(droneVolume, kFullMelodyVolume) + kMelodyWeight;
    int weight = std::max(static_cast<int>(std::lround(melodyShare * ratio - kMelodyWeight)), 1);
    weights.rendererWeight = weight;
    double perVolume = flute ? kFluteDronePerVolume : kVeenaDronePerVolume;
    weights.droneScale = droneVolume * perVolume / ratio * (weight + kMelodyWeight) / weight;
    if (flute) {
        weights.strokeNumerator = 1;
        weights.strokeDenominator = 2;
    }
    return weights;
}

MixWeights withoutMelody(const MixWeights& weights) {
    if (weights.rendererWeight <= 0) {
        return weights;
    }
    MixWeights muted = weights;
    muted.rendererWeight = kMutedRendererWeight;
    double heard = weights.rendererWeight / (weights.rendererWeight + kMelodyWeight);
    muted.droneScale =
        weights.droneScale * heard * (kMutedRendererWeight + kMelodyWeight) / kMutedRendererWeight;
    return muted;
}

void scaleDrone(std::span<const std::int16_t> loaded, double scale, std::span<std::int16_t> out) {
    std::size_t n = std::min(loaded.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) {
        double y = std::trunc(loaded[i] * scale);
        out[i] = static_cast<std::int16_t>(std::clamp(y, -32768.0, 32767.0));
    }
}

} // namespace melodra::wavexport
