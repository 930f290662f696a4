#include "libraryengine.h"

#include "melodra/common/samplerate.h"
#include "melodra/playback/audiobuffers.h"
#include "mixplan.h"

#include <algorithm>

namespace melodra::wavexport {

namespace {
constexpr std::int32_t kNoDebug = 0;
} // namespace

std::int32_t LibraryEngine::loadSound(const std::string& tableFile, const std::string& droneFile,
                                      std::int16_t* srBuf, std::int32_t instru) {
    std::int32_t code =
        tonegen_.rdtbsrbn16(tableFile.c_str(), droneFile.c_str(), srBuf, instru, kNoDebug);
    // The buffer the players pass holds the whole drone buffer; its samples as loaded are kept
    // so that every scale is taken from them.
    droneBuffer_ = srBuf;
    if (srBuf != nullptr) {
        loadedDrone_.assign(srBuf, srBuf + playback::kDroneBufferBytes / 2);
    }
    droneScale_ = 1.0;
    return code;
}

void LibraryEngine::scaleDroneFor(const BlockRender& call, double scale) {
    if (call.srBuf != droneBuffer_ || droneBuffer_ == nullptr || scale == droneScale_) {
        return;
    }
    scaleDrone(loadedDrone_, scale, {droneBuffer_, loadedDrone_.size()});
    droneScale_ = scale;
}

std::int32_t LibraryEngine::renderBlock(const BlockRender& call) {
    const thaalam::ThaalamSettings& beats = *call.thaalam;
    MixWeights weights = mixWeights(call.instru, call.srstr, *call.echo);
    if (call.melodyMuted) {
        weights = withoutMelody(weights);
    }
    scaleDroneFor(call, weights.droneScale);
    decltype(beats.beatSoundVolumes) volumes{};
    std::transform(
        beats.beatSoundVolumes.begin(), beats.beatSoundVolumes.end(), volumes.begin(),
        [&](std::int32_t v) { return v * weights.strokeNumerator / weights.strokeDenominator; });
    return tonegen_.dwrblk16bin(
        call.block, call.outBuf, call.outBytes, call.srBuf, call.beatBuf, kSampleRate, call.instru,
        weights.rendererWeight, call.echo->echoCount, call.echo->echoDelays.data(),
        call.echo->echoStrengths.data(), beats.activeBeatCount, beats.samplesPerAksharam,
        beats.beatPattern.data(), beats.beatSoundFile.c_str(), beats.beatSoundOffsets.data(),
        beats.beatSoundLengths.data(), volumes.data(), beats.beatSoundCount,
        call.restartBeats ? 1 : 0, kNoDebug);
}

} // namespace melodra::wavexport
