#include "melodra/common/safefile.h"
#include "support/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melodra {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        output = (folder / "out.wav").string();
        std::ofstream(output, std::ios::binary) << "the old output";
    }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.root())) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    melodra::testing::TempFolder folder;
    std::string output;
};

TEST_F(SafeFileTest, CommitReplacesTheOutputAndKeepsItsMode) {
    ::chmod(output.c_str(), 0640);
    {
        SafeFile file(output);
        ASSERT_FALSE(file.open());
        EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), folder.root());
        EXPECT_LT(fs::path(file.temporaryPath()).filename().string().size(), 24U);
        ASSERT_FALSE(file.append("RIFF....", 8));
        ASSERT_FALSE(file.append("data", 4));
        ASSERT_FALSE(file.writeAt(4, "1234", 4));
        EXPECT_EQ(file.length(), 12U);
        EXPECT_EQ(readFile(output), "the old output");
        ASSERT_FALSE(file.commit());
    }
    EXPECT_EQ(readFile(output), "RIFF1234data");
    struct stat written {};
    ASSERT_EQ(::stat(output.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640U);
    EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
}

TEST_F(SafeFileTest, ANewOutputGetsTheUsualMode) {
    fs::remove(output);
    mode_t mask = ::umask(027);
    {
        SafeFile file(output);
        ASSERT_FALSE(file.open());
        ASSERT_FALSE(file.commit());
    }
    ::umask(mask);
    struct stat written {};
    ASSERT_EQ(::stat(output.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640U);
}

TEST_F(SafeFileTest, AnExportNotCommittedLeavesTheOldOutput) {
    {
        SafeFile file(output);
        ASSERT_FALSE(file.open());
        file.append("new", 3);
    }
    EXPECT_EQ(readFile(output), "the old output");
    EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
}

TEST_F(SafeFileTest, AFullDiskIsReportedAndLeavesTheOldOutput) {
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit tiny = previous;
    tiny.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    FileResult result;
    {
        SafeFile file(output);
        result = file.open();
        std::string block(3000, 'x');
        for (int k = 0; k < 3 && !result; ++k) {
            result = file.append(block.data(), block.size());
        }
        // The appended bytes may wait in memory until the commit.
        if (!result) {
            result = file.commit();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->fault(), FileFault::DiskFull);
    EXPECT_EQ(readFile(output), "the old output");
    EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
}

TEST_F(SafeFileTest, ALinkPlantedAsTheTemporaryNameChangesNothing) {
    const fs::path victim = folder / "victim";
    std::ofstream(victim, std::ios::binary) << "someone else's file";
    FileResult result;
    {
        SafeFile file(output);
        ASSERT_FALSE(file.open());
        fs::remove(file.temporaryPath());
        fs::create_symlink(victim, file.temporaryPath());
        file.append("render", 6);
        result = file.commit();
    }
    EXPECT_TRUE(result);
    EXPECT_EQ(readFile(victim), "someone else's file");
    EXPECT_EQ(readFile(output), "the old output");
    EXPECT_FALSE(fs::is_symlink(output));
    EXPECT_EQ(names(), (std::set<std::string>{"out.wav", "victim"}));
}

TEST_F(SafeFileTest, ASignalEndsTheProgramWithoutItsTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SafeFile file(output);
            file.open();
            file.append("half a render", 13);
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(readFile(output), "the old output");
        EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
    }
}

TEST_F(SafeFileTest, AMissingFolderOrANameTooLongFailsToOpen) {
    SafeFile missing((folder / "no" / "such.wav").string());
    FileResult failed = missing.open();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->fault(), FileFault::Other);

    // The longest name a folder takes works: the temporary name does not grow with it.
    std::string longest = (folder / (std::string(251, 'n') + ".wav")).string();
    SafeFile file(longest);
    ASSERT_FALSE(file.open());
    ASSERT_FALSE(file.commit());
    EXPECT_TRUE(fs::exists(longest));
}

TEST_F(SafeFileTest, ADocumentSavedThroughASymbolicLinkReplacesItsTargetInItsOwnFolder) {
    fs::create_directory(folder / "real");
    const fs::path target = folder / "real" / "piece.mdr";
    std::ofstream(target, std::ios::binary) << "old text";
    ::chmod(target.c_str(), 0604);
    fs::create_symlink("real/piece.mdr", folder / "link.mdr");
    ASSERT_FALSE(writeFileSafely((folder / "link.mdr").string(), "new text"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.mdr"));
    EXPECT_EQ(readFile(target), "new text");
    struct stat written {};
    ASSERT_EQ(::stat(target.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0604U);
    EXPECT_EQ(names(), (std::set<std::string>{"out.wav", "real", "link.mdr"}));
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path().filename(), "piece.mdr");
}

TEST_F(SafeFileTest, AFileWithOtherHardLinksIsRewrittenInPlaceForEveryLink) {
    const fs::path other = folder / "other.mdr";
    fs::create_hard_link(output, other);
    struct stat before {};
    ASSERT_EQ(::stat(output.c_str(), &before), 0);
    ASSERT_FALSE(writeFileSafely(output, "the new text"));
    EXPECT_EQ(readFile(output), "the new text");
    EXPECT_EQ(readFile(other), "the new text");
    struct stat after {};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(names(), (std::set<std::string>{"out.wav", "other.mdr"})) << "no backup left";
}

TEST_F(SafeFileTest, AFileOfOursNeverFollowsALinkPlantedAtItsName) {
    const fs::path victim = folder / "victim";
    std::ofstream(victim, std::ios::binary) << "someone else's file";
    ::chmod(victim.c_str(), 0600);
    fs::remove(output);
    fs::create_symlink(victim, output);
    ASSERT_FALSE(writeFileSafely(output, "drone bytes", LinkPolicy::Replace));
    EXPECT_EQ(readFile(victim), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(output));
    EXPECT_EQ(readFile(output), "drone bytes");
}

} // namespace
} // namespace melodra
