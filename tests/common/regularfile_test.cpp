#include "melodra/common/regularfile.h"
#include "support/temp_folder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return folder.path(name); }

    melodra::testing::TempFolder folder;
};

TEST_F(RegularFileTest, ReadsARegularFileWhole) {
    std::ofstream(path("a.txt"), std::ios::binary) << std::string("one\r\ntwo\0three", 14);
    FileContent content = readRegularFile(path("a.txt"));
    EXPECT_FALSE(content.error);
    EXPECT_EQ(content.bytes, std::string("one\r\ntwo\0three", 14));
}

// Each name would hold a reader for ever (a FIFO with no writer, a device without end): both are
// refused at once, by name; a folder as the system refuses it.
TEST_F(RegularFileTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    FileContent folderContent = readRegularFile(path("folder"));
    ASSERT_TRUE(folderContent.error);
    EXPECT_EQ(folderContent.error->number, EISDIR);
    for (const std::string& name : {path("fifo"), std::string("/dev/zero")}) {
        SCOPED_TRACE(name);
        FileContent content = readRegularFile(name);
        ASSERT_TRUE(content.error);
        EXPECT_EQ(content.error->description, name + " is not a regular file");
        EXPECT_TRUE(content.bytes.empty());
    }
}

TEST_F(RegularFileTest, AFileOverTheBoundIsRefusedUnread) {
    {
        std::ofstream big(path("big"), std::ios::binary);
        big << std::string(100, 'x');
    }
    FileContent content = readRegularFile(path("big"), 99);
    ASSERT_TRUE(content.error);
    EXPECT_EQ(content.error->number, EFBIG);
    EXPECT_TRUE(content.bytes.empty());
    EXPECT_FALSE(readRegularFile(path("big"), 100).error);
    FileContent missing = readRegularFile(path("none"));
    ASSERT_TRUE(missing.error);
    EXPECT_TRUE(missing.error->missing());
}

} // namespace
} // namespace melodra
