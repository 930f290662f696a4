#pragma once

#include "melodra/compiler/playdata.h"
#include "melodra/wavexport/libraryengine.h"
#include "melodra/wavexport/wrtwav2.h"
#include "melodra/workspace/workspace.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace melodra::testing {

// Renders play data through the synthesizer library of the program folder (the working folder
// of the tests), as Save Wav does, without echo: the samples of the written file.
class LibraryRender {
  public:
    explicit LibraryRender(Messages& messages)
        : messages_(messages), engine_(std::filesystem::current_path().string(), messages) {
        echo.echoCount = 0;
    }

    // With the workspace's instrument and sruthi, sounding the given beats.
    std::vector<std::int16_t> operator()(const compiler::PlayData& data,
                                         const workspace::Workspace& w,
                                         thaalam::ThaalamSettings beats) {
        wavexport::WavExportJob job;
        job.tdata = std::span<const std::int32_t>(data.tdata.data(), data.tdata.size());
        job.blks = data.blks;
        job.blkDataStart = data.blkDataStart;
        job.instru = w.instru;
        job.srIdx = w.pitch.srIdx;
        job.echo = &echo;
        job.thaalam = &beats;
        job.outputPath = (folder_ / "out.wav").string();
        int srstr = 0;
        EXPECT_GE(wavexport::wrtwav2(job, srstr, engine_, buffers_, messages_), 0);
        std::ifstream in(job.outputPath, std::ios::binary);
        std::string wav{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(wav.size() < 44 ? 0 : (wav.size() - 44) / 2);
        std::copy_n(wav.data() + 44, 2 * samples.size(), reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    playback::EchoSettings echo;

  private:
    Messages& messages_;
    wavexport::LibraryEngine engine_;
    playback::AudioBuffers buffers_;
    TempFolder folder_;
};

} // namespace melodra::testing
