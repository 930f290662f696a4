#include "play_rig.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace melodra::playback::testing {

std::string picturesFolder() {
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("melodra-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        for (const char* name :
             {"playG.bmp", "playdisg.bmp", "playdng.bmp", "pause.bmp", "pausedis.bmp",
              "pausedn.bmp", "resume.bmp", "stopg.bmp", "stopdisg.bmp", "stopdng.bmp"}) {
            std::ofstream(path / name) << "BM";
        }
        return path.string() + "/";
    }();
    return folder;
}

} // namespace melodra::playback::testing
