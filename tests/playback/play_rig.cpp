/*
 * Supplies the folder of placeholder button pictures that the play rig passes to its PlayControl.
 */
#include "play_rig.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace melodra::playback::testing {

namespace {

// Made at the first use and removed when the program ends.
struct PictureFolder {
    PictureFolder()
        : path(std::filesystem::temp_directory_path() /
               ("melodra-pictures-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        for (const char* name :
             {"playG.bmp", "playdisg.bmp", "playdng.bmp", "pause.bmp", "pausedis.bmp",
              "pausedn.bmp", "resume.bmp", "stopg.bmp", "stopdisg.bmp", "stopdng.bmp"}) {
            std::ofstream(path / name) << "BM";
        }
    }
    ~PictureFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

} // namespace

std::string picturesFolder() {
    static const PictureFolder folder;
    // The slash lets a file name be appended directly.
    return folder.path.string() + "/";
}

} // namespace melodra::playback::testing
