#include "userfolders.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::workspace {

namespace {

namespace fs = std::filesystem;

// An empty folder becomes "/", so with HOME unset the dialogs start at the root.
std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// $VARIABLE/melodra/, or ~/FALLBACK/melodra/ when the variable is unset or not absolute.
std::string xdgFolder(const Environment& environment, const char* variable, const char* fallback) {
    std::string base = environment(variable);
    // With the variable unset and HOME=/home/x, the fallback ".config" gives
    // /home/x/.config/melodra/.
    if (base.empty() || base.front() != '/') {
        base = environment("HOME") + "/" + fallback;
    }
    std::string folder = withSeparator(base) + "melodra/";
    // With an error_code a failed creation does not throw a filesystem_error; the name is returned
    // either way.
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

} // namespace

std::string systemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool folderIsWritable(const std::string& folder) {
    // Creating an entry needs both write and search permission on the folder.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool keepsUserFiles(const std::string& appFolder) {
    std::error_code error;
    std::string folder = withSeparator(fs::canonical(appFolder, error).string());
    if (error) {
        return false;
    }
    for (const char* prefix : {"/usr/", "/opt/"}) {
        if (folder.starts_with(prefix)) {
            return false;
        }
    }
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() &&
           folderIsWritable(folder);
}

UserFolders userFolders(const std::string& appFolder, const Environment& environment) {
    UserFolders folders;
    if (keepsUserFiles(appFolder)) {
        folders.settingsFolder = withSeparator(appFolder);
        folders.cacheFolder = folders.settingsFolder;
        folders.dialogFolder = folders.settingsFolder;
        return folders;
    }
    folders.inProgramFolder = false;
    folders.settingsFolder = xdgFolder(environment, "XDG_CONFIG_HOME", ".config");
    folders.cacheFolder = xdgFolder(environment, "XDG_CACHE_HOME", ".cache");
    folders.dialogFolder = withSeparator(environment("HOME"));
    return folders;
}

} // namespace melodra::workspace
