#include "melodra/common/safefile.h"
#include "melodra/common/staletemporaries.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace melodra {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

pid_t finishedProcess() {
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(StaleTemporaries, OnlyWhatAKilledRunLeftIsRemoved) {
    melodra::testing::TempFolder root;
    fs::path documents = root / "documents";
    fs::path temporary = root / "tmp";
    fs::create_directories(documents);
    fs::create_directories(temporary);
    std::string prefix = kTemporaryPrefix;
    for (const char* name : {"old1", "new1"}) {
        std::ofstream(documents / (prefix + name)) << "half a save";
    }
    std::ofstream(documents / "piece.mdr") << "kept";
    fs::last_write_time(documents / (prefix + "old1"),
                        fs::file_time_type::clock::now() - std::chrono::hours(25));
    fs::last_write_time(documents / "piece.mdr",
                        fs::file_time_type::clock::now() - std::chrono::hours(25));
    std::string help = kHelpFolderPrefix;
    std::string dead = help + std::to_string(finishedProcess()) + "-abc123";
    std::string alive = help + std::to_string(::getpid()) + "-def456";
    for (const std::string& name : {dead, alive, help + "nopid"}) {
        fs::create_directory(temporary / name);
        std::ofstream(temporary / name / "topic.html") << "redirect";
    }

    EXPECT_EQ(removeStaleTemporaries({documents.string()}, temporary.string()), 2);
    EXPECT_EQ(namesIn(documents), (std::set<std::string>{prefix + "new1", "piece.mdr"}));
    EXPECT_EQ(namesIn(temporary), (std::set<std::string>{alive, help + "nopid"}));
}

} // namespace
} // namespace melodra
