#include "melodra/common/filelength.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace melodra {
namespace {

TEST(FileLength, GivesBytesOrMinusOne) {
    testing::TempFolder folder;
    auto file = folder / "five.txt";
    std::ofstream(file, std::ios::binary) << "12345";
    auto empty = folder / "empty.txt";
    std::ofstream(empty, std::ios::binary).flush();

    EXPECT_EQ(fileLength(file.string()), 5);
    EXPECT_EQ(fileLength(empty.string()), 0);
    EXPECT_EQ(fileLength((folder / "missing.txt").string()), -1);
    EXPECT_EQ(fileLength(folder.folderPath()), -1);
}

} // namespace
} // namespace melodra
