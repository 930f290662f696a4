#include "melodra/common/safefile.h"
#include "support/temp_folder.h"

#include <algorithm>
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

// Small pieces wait in memory; many large ones are written beside the caller, so the fault
// shows at a later append or at the commit.
TEST_F(SafeFileTest, AFullDiskIsReportedAndLeavesTheOldOutput) {
    const struct {
        rlim_t limit;
        std::size_t piece;
        int pieces;
    } cases[] = {{4096, 3000, 3}, {1 << 20, 64 * 1024, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        struct rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        struct rlimit tiny = previous;
        tiny.rlim_cur = c.limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        FileResult result;
        {
            SafeFile file(output);
            result = file.open();
            std::string block(c.piece, 'x');
            for (int k = 0; k < c.pieces && !result; ++k) {
                result = file.append(block.data(), block.size());
            }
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
}

// Pieces written beside the caller land in order, and the sizes written into the start last.
TEST_F(SafeFileTest, ALongFileKeepsEveryPieceInItsPlace) {
    std::string expected;
    {
        SafeFile file(output);
        ASSERT_FALSE(file.open());
        for (int k = 0; k < 300; ++k) {
            std::string piece(1000 + 37 * (k % 50), static_cast<char>('a' + k % 26));
            expected += piece;
            ASSERT_FALSE(file.append(piece.data(), piece.size()));
        }
        std::string big(300 * 1024, 'Z');
        expected += big;
        ASSERT_FALSE(file.append(big.data(), big.size()));
        ASSERT_FALSE(file.append("end", 3));
        expected += "end";
        ASSERT_FALSE(file.writeAt(2, "SIZE", 4));
        expected.replace(2, 4, "SIZE");
        ASSERT_FALSE(file.commit());
    }
    EXPECT_EQ(readFile(output), expected);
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

// Also with pieces in the writer's hand: the signal sent to the process finds the program's
// thread, which removes the file.
TEST_F(SafeFileTest, ASignalEndsTheProgramWithoutItsTemporaryFile) {
    for (std::size_t written : {std::size_t{13}, std::size_t{1} << 20}) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(signal);
            SCOPED_TRACE(written);
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SafeFile file(output);
                file.open();
                std::string piece(4096, 'h');
                for (std::size_t done = 0; done < written; done += piece.size()) {
                    file.append(piece.data(), std::min(piece.size(), written - done));
                }
                ::kill(::getpid(), signal);
                ::pause();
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
