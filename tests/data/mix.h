#pragma once

// Renders notation through the whole export path (compiler, the players' arguments, the real
// libraries of the program folder), for the level checks of the generated sounds in a mix.

#include "mdr2wav/exportrun.h"
#include "melodra/wavexport/libraryengine.h"
#include "melodra/workspace/headless.h"
#include "soundfiles.h"
#include "support/temp_folder.h"
#include "tonegen/tonegen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace melodra::data::test {

inline constexpr int kVeena = 0;
inline constexpr int kFlute1 = 3;
inline constexpr int kFlute2 = 4;
inline constexpr int kNoThaalam = 0;
inline constexpr int kAutoThaalam = 2;

struct MixSettings {
    int instru = kFlute1;
    int droneVolume = 5;
    bool echo = true;
    int thaalam = kAutoThaalam;
    int tempo = 32;
};

// The samples of a notation body exported with these settings (Adi tala, nadai 4);
// the drone starts from its first sample, so renders of the same length line up.
inline std::vector<int16_t> exportMix(const std::string& body, const MixSettings& settings) {
    namespace fs = std::filesystem;
    melodra::testing::TempFolder scratch;
    const fs::path& folder = scratch.root();
    char tempo[4];
    std::snprintf(tempo, sizeof tempo, "%03d", std::clamp(settings.tempo, 0, 999));
    std::ofstream(folder / "mix.mdr", std::ios::binary)
        << "999999 0 0221022 " << tempo << " 04 04 04 \"12221212\" " << body << "\r\n";
    mdr2wav::Options options;
    options.input = (folder / "mix.mdr").string();
    options.output = (folder / "mix.wav").string();
    options.instru = settings.instru;
    options.srstr = settings.droneVolume;
    options.echoOn = settings.echo;
    options.thaalamType = settings.thaalam;
    workspace::SilentMessages messages;
    wavexport::LibraryEngine engine(fs::current_path().string() + "/", messages);
    // The export loads the very library this test links, so its drone position is this one.
    srcnt = 0;
    std::vector<int16_t> samples;
    if (mdr2wav::runExport(options, engine, messages, stdout) == mdr2wav::kExitSuccess) {
        samples = readWave(options.output).samples;
    }
    return samples;
}

} // namespace melodra::data::test
