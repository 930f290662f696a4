#include "sounddata.h"
#include "soundfiles.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace melodra::data::test {
namespace {

// The generator, run again into another folder, writes the same bytes as the build did.
TEST(SoundDataGenerator, WritesTheSameBytesEveryTime) {
    namespace fs = std::filesystem;
    melodra::testing::TempFolder scratch;
    const fs::path& folder = scratch.root();
    std::string command = std::string("\"") + SOUNDGEN_PATH + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> files = {"vnm16f.tbn", "flm16.tbn", "flhhm5.tbn", "tlpa2.tbn",
                                      kBeatFile};
    for (const Drone& drone : allDrones()) {
        files.push_back(drone.file);
    }
    for (const std::string& file : files) {
        EXPECT_EQ(fileBytes((folder / file).string()), fileBytes(file)) << file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              long(files.size()));
}

} // namespace
} // namespace melodra::data::test
