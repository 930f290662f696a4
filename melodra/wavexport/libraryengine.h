#pragma once

#include "melodra/synthlink/tonegen_library.h"
#include "soundengine.h"

#include <vector>

namespace melodra::wavexport {

// The export's engine on the synthesizer library of the program folder.
class LibraryEngine : public SoundEngine {
  public:
    LibraryEngine(const std::string& programFolder, Messages& messages)
        : tonegen_(programFolder, messages) {}

    std::int32_t loadSound(const std::string& tableFile, const std::string& droneFile,
                           std::int16_t* srBuf, std::int32_t instru) override;
    std::int32_t renderBlock(const BlockRender& call) override;

  private:
    // The drone buffer as the last load filled it, the load itself, and the scale the buffer
    // holds it at now.
    void scaleDroneFor(const BlockRender& call, double scale);

    synthlink::ToneGenLibrary tonegen_;
    std::int16_t* droneBuffer_ = nullptr;
    std::vector<std::int16_t> loadedDrone_;
    double droneScale_ = 1.0;
};

} // namespace melodra::wavexport
