#pragma once

#include "melodra/playback/echosettings.h"
#include "melodra/thaalam/settings.h"

#include <cstdint>
#include <string>

namespace melodra::wavexport {

// One call of the block renderer: the block from its first rendered element, the buffers, and
// the settings the call takes from the echo and thaalam records.
struct BlockRender {
    const std::int32_t* block = nullptr;
    std::int16_t* outBuf = nullptr;
    std::int32_t outBytes = 0;
    const std::int16_t* srBuf = nullptr;
    std::int16_t* beatBuf = nullptr;
    std::int32_t instru = 0;
    std::int32_t srstr = 0;
    const playback::EchoSettings* echo = nullptr;
    const thaalam::ThaalamSettings* thaalam = nullptr;
    bool restartBeats = false;
    // The drone and the beats sound as set, the melody not at all.
    bool melodyMuted = false;
};

// The synthesizer library as the export uses it.
class SoundEngine {
  public:
    virtual ~SoundEngine() = default;
    virtual std::int32_t loadSound(const std::string& tableFile, const std::string& droneFile,
                                   std::int16_t* srBuf, std::int32_t instru) = 0;
    virtual std::int32_t renderBlock(const BlockRender& call) = 0;
};

} // namespace melodra::wavexport
