#include "play_rig.h"

#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>

namespace melodra::playback::testing {

namespace {

// Made at the first use and removed when the program ends.
struct PictureFolder {
    PictureFolder() {
        for (const char* name :
             {"playG.bmp", "playdisg.bmp", "playdng.bmp", "pause.bmp", "pausedis.bmp",
              "pausedn.bmp", "resume.bmp", "stopg.bmp", "stopdisg.bmp", "stopdng.bmp"}) {
            std::ofstream(folder / name) << "BM";
        }
    }
    melodra::testing::TempFolder folder;
};

} // namespace

std::string picturesFolder() {
    static const PictureFolder folder;
    return folder.folder.folderPath() + "/";
}

} // namespace melodra::playback::testing
