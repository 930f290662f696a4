/*
 * Passes two synthesizer calls on to a library that is opened at the first of them. Both entry
 * points use the same SharedLibrary, so a failed load is reported once and both calls then return
 * notLoaded.
 */
#include "melodra/synthlink/tonegen_library.h"

namespace melodra::synthlink {

ToneGenLibrary::ToneGenLibrary(const std::string& programFolder, Messages& messages)
    : library(programFolder, "libtonegen.so", "tonegen_set_message_handler", messages) {}

int32_t ToneGenLibrary::rdtbsrbn16(const char* tableFile, const char* srfile, void* srBuf,
                                   int32_t instru, int32_t debugLevel) {
    // The lookup runs on the first call only; its result is kept even when it is nullptr, so later
    // calls return -1 at once.
    auto function = load.get();
    return function != nullptr ? function(tableFile, srfile, srBuf, instru, debugLevel) : notLoaded;
}

int32_t ToneGenLibrary::dwrblk16bin(const int32_t* blockData, int16_t* outBuf, int32_t outBytes,
                                    const int16_t* srBuf, int16_t* beatBuf, int32_t rate,
                                    int32_t instru, int32_t srstr, int32_t echoCount,
                                    const int16_t* echoDelays, const float* echoStrengths,
                                    int32_t activeBeatCount, float samplesPerAksharam,
                                    const int32_t* beatPattern, const char* beatSoundFile,
                                    const int32_t* beatSoundOffsets,
                                    const int32_t* beatSoundLengths,
                                    const int32_t* beatSoundVolumes, int32_t beatSoundCount,
                                    int32_t restartBeats, int32_t debugLevel) {
    // The arguments must stay in the order of the export. The compiler checks their types, but two
    // neighbours of the same type, such as rate and instru, could be swapped without an error.
    auto function = render.get();
    return function != nullptr
               ? function(blockData, outBuf, outBytes, srBuf, beatBuf, rate, instru, srstr,
                          echoCount, echoDelays, echoStrengths, activeBeatCount, samplesPerAksharam,
                          beatPattern, beatSoundFile, beatSoundOffsets, beatSoundLengths,
                          beatSoundVolumes, beatSoundCount, restartBeats, debugLevel)
               : notLoaded;
}

} // namespace melodra::synthlink
