/*
 * Checks where settings, cache and file dialogs get their folders. userFolders receives the
 * program folder and a lookup function for environment variables, so the tests steer it through a
 * map and never touch the real environment. A writable program folder serves for everything;
 * otherwise the XDG variables or their defaults under HOME apply.
 */
#include "melodra/workspace/userfolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace melodra::workspace {
namespace {

namespace fs = std::filesystem;

class UserFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home =
            fs::temp_directory_path() /
            ("melodra-home-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name, since old
        // folders would hide a failure to create them.
        fs::remove_all(home);
        fs::create_directories(home);
        variables["HOME"] = home.string();
    }
    void TearDown() override { fs::remove_all(home); }

    Environment environment() {
        // Indexing the map adds an empty string for an unknown name, so an unset variable and an
        // empty one look the same. The function holds this fixture and must not outlive it.
        return [this](const char* name) { return variables[name]; };
    }

    fs::path home;
    std::map<std::string, std::string> variables;
};

TEST_F(UserFoldersTest, AWritableProgramFolderKeepsEverything) {
    UserFolders folders = userFolders(home.string(), environment());
    EXPECT_TRUE(folders.inProgramFolder);
    EXPECT_EQ(folders.settingsFolder, home.string() + "/");
    EXPECT_EQ(folders.cacheFolder, home.string() + "/");
    EXPECT_EQ(folders.dialogFolder, home.string() + "/");
}

// The temporary home is not known when the cases are written, so a leading @ stands for it:
// "@/cfg" becomes home plus "/cfg". The expected folders are given relative to home.
struct XdgCase {
    const char* config;
    const char* cache;
    std::string settingsUnderHome;
    std::string cacheUnderHome;
};

TEST_F(UserFoldersTest, AProgramFolderThatCannotBeWrittenUsesTheXdgFolders) {
    const std::vector<XdgCase> cases = {
        {"", "", ".config/melodra/", ".cache/melodra/"},
        {"relative/is/ignored", "", ".config/melodra/", ".cache/melodra/"},
        {"@/cfg", "@/cch", "cfg/melodra/", "cch/melodra/"},
    };
    for (const XdgCase& c : cases) {
        auto expand = [&](std::string v) {
            return v.rfind('@', 0) == 0 ? home.string() + v.substr(1) : v;
        };
        variables["XDG_CONFIG_HOME"] = expand(c.config);
        variables["XDG_CACHE_HOME"] = expand(c.cache);
        UserFolders folders = userFolders("/nonexistent/program/folder/", environment());
        EXPECT_FALSE(folders.inProgramFolder);
        EXPECT_EQ(folders.settingsFolder, home.string() + "/" + c.settingsUnderHome);
        EXPECT_EQ(folders.cacheFolder, home.string() + "/" + c.cacheUnderHome);
        EXPECT_EQ(folders.dialogFolder, home.string() + "/");
        // Choosing a folder is not enough: userFolders must also have created it, as nothing in
        // the test does so.
        EXPECT_TRUE(fs::is_directory(folders.settingsFolder));
        EXPECT_TRUE(fs::is_directory(folders.cacheFolder));
    }
}

} // namespace
} // namespace melodra::workspace
