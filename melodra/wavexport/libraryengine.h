#pragma once

#include "melodra/synthlink/tonegen_library.h"
#include "soundengine.h"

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
    synthlink::ToneGenLibrary tonegen_;
};

} // namespace melodra::wavexport
