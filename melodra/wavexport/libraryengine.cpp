/*
 * Passes the export's load and render calls on to the synthesizer library, spreading a BlockRender
 * over the library's flat argument list with debugging switched off.
 */
#include "libraryengine.h"

#include "melodra/common/samplerate.h"

namespace melodra::wavexport {

namespace {
constexpr std::int32_t kNoDebug = 0;
} // namespace

std::int32_t LibraryEngine::loadSound(const std::string& tableFile, const std::string& droneFile,
                                      std::int16_t* srBuf, std::int32_t instru) {
    return tonegen_.rdtbsrbn16(tableFile.c_str(), droneFile.c_str(), srBuf, instru, kNoDebug);
}

// The caller must set both echo and thaalam, which BlockRender starts as null, since they are
// dereferenced here. The library gets pointers straight into those records' arrays, and its return
// value goes back unchanged.
std::int32_t LibraryEngine::renderBlock(const BlockRender& call) {
    const thaalam::ThaalamSettings& beats = *call.thaalam;
    return tonegen_.dwrblk16bin(
        call.block, call.outBuf, call.outBytes, call.srBuf, call.beatBuf, kSampleRate, call.instru,
        call.srstr, call.echo->echoCount, call.echo->echoDelays.data(),
        call.echo->echoStrengths.data(), beats.activeBeatCount, beats.samplesPerAksharam,
        beats.beatPattern.data(), beats.beatSoundFile.c_str(), beats.beatSoundOffsets.data(),
        beats.beatSoundLengths.data(), beats.beatSoundVolumes.data(), beats.beatSoundCount,
        call.restartBeats ? 1 : 0, kNoDebug);
}

} // namespace melodra::wavexport
