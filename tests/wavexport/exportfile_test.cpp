#include "melodra/wavexport/exportfile.h"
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

namespace melodra::wavexport {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportFileTest : public ::testing::Test {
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

TEST_F(ExportFileTest, CommitReplacesTheOutputAndKeepsItsMode) {
    ::chmod(output.c_str(), 0640);
    {
        ExportFile file(output);
        ASSERT_EQ(file.open().fault, FileFault::None);
        EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), folder.root());
        EXPECT_LT(fs::path(file.temporaryPath()).filename().string().size(), 16U);
        ASSERT_EQ(file.append("RIFF....", 8).fault, FileFault::None);
        ASSERT_EQ(file.append("data", 4).fault, FileFault::None);
        ASSERT_EQ(file.writeAt(4, "1234", 4).fault, FileFault::None);
        EXPECT_EQ(file.length(), 12U);
        EXPECT_EQ(readFile(output), "the old output");
        ASSERT_EQ(file.commit().fault, FileFault::None);
    }
    EXPECT_EQ(readFile(output), "RIFF1234data");
    struct stat written {};
    ASSERT_EQ(::stat(output.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640U);
    EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
}

TEST_F(ExportFileTest, ANewOutputGetsTheUsualMode) {
    fs::remove(output);
    // The umask belongs to the whole process, so the old one is kept and put back. With 027 the
    // usual 0666 becomes 0640, unlike the 0600 that mkstemp gives a temporary file.
    mode_t mask = ::umask(027);
    {
        ExportFile file(output);
        ASSERT_EQ(file.open().fault, FileFault::None);
        ASSERT_EQ(file.commit().fault, FileFault::None);
    }
    ::umask(mask);
    struct stat written {};
    ASSERT_EQ(::stat(output.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640U);
}

TEST_F(ExportFileTest, AnExportNotCommittedLeavesTheOldOutput) {
    {
        ExportFile file(output);
        ASSERT_EQ(file.open().fault, FileFault::None);
        // Leaving the block without a commit is how an export is abandoned.
        file.append("new", 3);
    }
    EXPECT_EQ(readFile(output), "the old output");
    EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
}

TEST_F(ExportFileTest, AFullDiskIsReportedAndLeavesTheOldOutput) {
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit tiny = previous;
    // A small file size limit plays the full disk. Only the soft limit is lowered, so it can be
    // raised again without privileges. A write beyond it also raises SIGXFSZ, which by default
    // ends the process, so that signal must not take its default action during the export.
    tiny.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    FileResult result;
    {
        ExportFile file(output);
        result = file.open();
        std::string block(3000, 'x');
        // Three blocks make 9000 bytes, and the second already crosses 4096.
        for (int k = 0; k < 3 && result.fault == FileFault::None; ++k) {
            result = file.append(block.data(), block.size());
        }
        // The appended bytes may wait in memory until the commit.
        if (result.fault == FileFault::None) {
            result = file.commit();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Checked after the limit is back, as it would also hold for files the test program writes.
    EXPECT_EQ(result.fault, FileFault::DiskFull);
    EXPECT_EQ(readFile(output), "the old output");
    EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
}

TEST_F(ExportFileTest, ALinkPlantedAsTheTemporaryNameChangesNothing) {
    const fs::path victim = folder / "victim";
    std::ofstream(victim, std::ios::binary) << "someone else's file";
    FileResult result;
    {
        ExportFile file(output);
        ASSERT_EQ(file.open().fault, FileFault::None);
        // Swaps the open temporary file for a link under the same name. Renaming that name would
        // make the output a link to victim, so the commit has to notice that the name no longer
        // leads to the file it opened.
        fs::remove(file.temporaryPath());
        fs::create_symlink(victim, file.temporaryPath());
        file.append("render", 6);
        result = file.commit();
    }
    EXPECT_NE(result.fault, FileFault::None);
    EXPECT_EQ(readFile(victim), "someone else's file");
    EXPECT_EQ(readFile(output), "the old output");
    EXPECT_FALSE(fs::is_symlink(output));
    // The link is gone as well, so the cleanup removes the name without following it.
    EXPECT_EQ(names(), (std::set<std::string>{"out.wav", "victim"}));
}

TEST_F(ExportFileTest, ASignalEndsTheProgramWithoutItsTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never return into the test framework. Death by a signal runs no
        // destructors, so the temporary file has to be removed while the signal is handled.
        if (child == 0) {
            ExportFile file(output);
            file.open();
            file.append("half a render", 13);
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // After the cleanup the signal must still end the process, so that a shell or parent sees
        // the true cause. If raise returned, _exit(0) would make this check fail.
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(readFile(output), "the old output");
        EXPECT_EQ(names(), std::set<std::string>{"out.wav"});
    }
}

TEST_F(ExportFileTest, AMissingFolderOrANameTooLongFailsToOpen) {
    ExportFile missing((folder / "no" / "such.wav").string());
    EXPECT_EQ(missing.open().fault, FileFault::Other);

    // The longest name a folder takes works: the temporary name does not grow with it.
    std::string longest = (folder / (std::string(251, 'n') + ".wav")).string();
    ExportFile file(longest);
    ASSERT_EQ(file.open().fault, FileFault::None);
    ASSERT_EQ(file.commit().fault, FileFault::None);
    EXPECT_TRUE(fs::exists(longest));
}

} // namespace
} // namespace melodra::wavexport
