#pragma once

#include "melodra/common/messages.h"
#include "melodra/playback/audiobuffers.h"
#include "soundengine.h"

#include <cstdint>
#include <span>
#include <string>

namespace melodra::wavexport {

// Table file of each instrument code 0..4.
const char* tableFileOf(int instru);

// Everything one export renders from: the closed play data and the settings of the play.
struct WavExportJob {
    std::span<const std::int32_t> tdata; // through the closing codes
    int blks = 0;                        // blocks 0 .. blks are rendered
    std::span<const std::int32_t> blkDataStart;
    int instru = 3;
    std::string srfile; // empty: the drone of srIdx
    int srIdx = 2;
    const playback::EchoSettings* echo = nullptr;
    thaalam::ThaalamSettings* thaalam = nullptr;
    std::string outputPath;
};

// Renders every block into the first play buffer and appends it to the output file, then fills
// in the sizes. Gives the sample bytes written or the failing code; srstr has its caller's
// value again on return. complete (when given) tells whether a whole file was written.
std::int32_t wrtwav2(const WavExportJob& job, int& srstr, SoundEngine& engine,
                     playback::AudioBuffers& buffers, Messages& messages, bool* complete = nullptr);

} // namespace melodra::wavexport
