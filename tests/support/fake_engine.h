/*
 * Replaces the sound engine with one whose output length a test dictates through the block data,
 * while logging loads and renders and failing on request.
 */
#pragma once

#include "melodra/wavexport/soundengine.h"

#include <string>
#include <vector>

namespace melodra::testing {

// Renders each block as many samples as its first rendered value says, all of value 100.
class FakeEngine : public wavexport::SoundEngine {
  public:
    // Copies of single values, so they stay readable after the caller reuses its block.
    struct Render {
        std::int32_t firstCode;
        std::int32_t srstr;
        bool restartBeats;
        std::int32_t activeBeatCount;
    };

    std::int32_t loadSound(const std::string& tableFile, const std::string& droneFile,
                           std::int16_t*, std::int32_t instru) override {
        loads.push_back(tableFile + "|" + droneFile + "|" + std::to_string(instru));
        return loadCode;
    }

    std::int32_t renderBlock(const wavexport::BlockRender& call) override {
        renders.push_back(
            {call.block[0], call.srstr, call.restartBeats, call.thaalam->activeBeatCount});
        // The call is logged before this test, so the failing render appears in renders too.
        if (renders.size() == failAtRender) {
            return -55;
        }
        // A block starting 1, 300 yields 300 samples, for which outBuf needs room; a first value
        // of 149 yields none.
        std::int32_t samples = call.block[0] == 149 ? 0 : call.block[1];
        for (std::int32_t i = 0; i < samples; ++i) {
            call.outBuf[i] = 100;
        }
        return samples;
    }

    std::int32_t loadCode = 0;
    size_t failAtRender = 0; // 1-based render that fails; 0 never
    std::vector<std::string> loads;
    std::vector<Render> renders;
};

} // namespace melodra::testing
