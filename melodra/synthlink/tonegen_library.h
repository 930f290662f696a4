/*
 * Binds two synthesizer functions to a library opened at run time, so the program can start
 * without it. The entry points refer to the library member beside them, and the first call through
 * either one opens it.
 */
#pragma once

#include "melodra/synthlink/shared_library.h"
#include "tonegen/tonegen.h"

namespace melodra::synthlink {

// The synthesizer library "libtonegen.so" of the program folder; each call returns notLoaded
// when the library or the entry point cannot be loaded.
class ToneGenLibrary {
  public:
    ToneGenLibrary(const std::string& programFolder, Messages& messages);

    int32_t rdtbsrbn16(const char* tableFile, const char* srfile, void* srBuf, int32_t instru,
                       int32_t debugLevel);
    int32_t dwrblk16bin(const int32_t* blockData, int16_t* outBuf, int32_t outBytes,
                        const int16_t* srBuf, int16_t* beatBuf, int32_t rate, int32_t instru,
                        int32_t srstr, int32_t echoCount, const int16_t* echoDelays,
                        const float* echoStrengths, int32_t activeBeatCount,
                        float samplesPerAksharam, const int32_t* beatPattern,
                        const char* beatSoundFile, const int32_t* beatSoundOffsets,
                        const int32_t* beatSoundLengths, const int32_t* beatSoundVolumes,
                        int32_t beatSoundCount, int32_t restartBeats, int32_t debugLevel);

  private:
    // It cannot be copied, so neither can this class; the references in the entry points below
    // stay valid for its lifetime.
    SharedLibrary library;
    // The leading :: picks the global function of the header, not the member of the same name, so
    // the pointer type follows that declaration.
    EntryPoint<decltype(&::rdtbsrbn16)> load{library, "rdtbsrbn16"};
    EntryPoint<decltype(&::dwrblk16bin)> render{library, "dwrblk16bin"};
};

} // namespace melodra::synthlink
