#pragma once

#include "melodra/common/messages.h"
#include "melodra/playback/audiobuffers.h"
#include "melodra/scale/dronetuning.h"
#include "soundengine.h"

#include <cstdint>
#include <span>
#include <string>

namespace melodra::wavexport {

// Mixes what sounds beside the rendered music into each block before it is written.
class BlockMixer {
  public:
    virtual ~BlockMixer() = default;
    // strokeDue: the block begins with a manual thaalam mark.
    virtual void mixBlock(std::int16_t* samples, int count, bool strokeDue) = 0;
};

// Everything one export renders from: the closed play data and the settings of the play.
struct WavExportJob {
    std::span<const std::int32_t> tdata; // through the closing codes
    int blks = 0;                        // blocks 0 .. blks are rendered
    std::span<const std::int32_t> blkDataStart;
    int instru = 3;
    std::string srfile; // empty: the drone of srIdx in the tuning
    int srIdx = 2;
    scale::DroneTuning tuning = scale::DroneTuning::Pa;
    const playback::EchoSettings* echo = nullptr;
    thaalam::ThaalamSettings* thaalam = nullptr;
    std::string outputPath;      // replaced only once the whole file is written
    BlockMixer* mixer = nullptr; // none: the file holds the rendered music alone
    int countInBlocks = 0;       // the first blocks sound the automatic beats whatever the type
};

struct WavExportReport {
    bool complete = false;      // the whole piece is in the output file
    bool soundsMissing = false; // written without the drone or the thaalam beats
};

// Renders every block into the first play buffer and appends it to the export file, fills in
// the sizes and puts the file in place of the output. Any failure leaves the output as it was.
// Gives the sample bytes rendered or the failing code; srstr has its caller's value again on
// return. The report (when given) tells whether the file was written and what it lacks.
std::int32_t wrtwav2(const WavExportJob& job, int& srstr, SoundEngine& engine,
                     playback::AudioBuffers& buffers, Messages& messages,
                     WavExportReport* report = nullptr);

} // namespace melodra::wavexport
