#include "melodra/workspace/userfolders.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace melodra::workspace {
namespace {

namespace fs = std::filesystem;

class UserFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override { variables["HOME"] = home.string(); }

    Environment environment() {
        // Indexing the map adds an empty string for an unknown name, so an unset variable and an
        // empty one look the same. The function holds this fixture and must not outlive it.
        return [this](const char* name) { return variables[name]; };
    }

    melodra::testing::TempFolder homeFolder;
    const fs::path home = homeFolder.root();
    std::map<std::string, std::string> variables;
};

TEST_F(UserFoldersTest, AWritableProgramFolderKeepsEverything) {
    UserFolders folders = userFolders(home.string(), environment());
    EXPECT_TRUE(folders.inProgramFolder);
    EXPECT_EQ(folders.settingsFolder, home.string() + "/");
    EXPECT_EQ(folders.cacheFolder, home.string() + "/");
    EXPECT_EQ(folders.dialogFolder, home.string() + "/");
}

// Installed program folders keep nothing of the user's, even when the user (root) could write
// them: a package's files must be all that is there when it is removed.
TEST_F(UserFoldersTest, OnlyAFolderOfTheUsersOwnOutsideTheSystemPrefixesKeepsTheFiles) {
    fs::path own = home / "portable";
    fs::create_directories(own);
    fs::path linkToUsr = home / "usr-link";
    fs::create_directory_symlink("/usr/lib", linkToUsr);
    // Root can write any folder; another user's is one it does not own. Anyone else finds /tmp
    // writable and owned by root.
    fs::path others = "/tmp";
    if (::geteuid() == 0) {
        others = home / "others";
        fs::create_directories(others);
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        fs::permissions(others, fs::perms::all);
    }
    const std::vector<std::pair<fs::path, bool>> cases = {
        {own, true},        {home, true},    {"/usr/lib", false}, {"/usr/", false},
        {linkToUsr, false}, {others, false}, {"/opt", false},     {home / "none", false}};
    for (const auto& [folder, keeps] : cases) {
        SCOPED_TRACE(folder.string());
        EXPECT_EQ(keepsUserFiles(folder.string()), keeps);
        EXPECT_EQ(userFolders(folder.string(), environment()).inProgramFolder, keeps);
    }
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
