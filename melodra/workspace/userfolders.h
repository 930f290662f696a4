#pragma once

#include <functional>
#include <string>

namespace melodra::workspace {

// Where the settings file and the temporary drone live, and where the file dialogs start.
// A program folder of the user's own that the user can write (a build tree, a portable copy)
// keeps them all; an installed one (under /usr or /opt, or another user's, even when root could
// write it) sends them to the user's XDG folders, so that removing the package leaves nothing.
struct UserFolders {
    std::string settingsFolder; // ends in a separator
    std::string cacheFolder;    // ends in a separator
    std::string dialogFolder;   // where Open and Save start when nothing else says
    bool inProgramFolder = true;
};

// Reads an environment variable; empty when unset.
using Environment = std::function<std::string(const char* name)>;

std::string systemEnvironment(const char* name);

// True when a file can be created in the folder.
bool folderIsWritable(const std::string& folder);

// True when the program folder keeps the settings and cache files itself.
bool keepsUserFiles(const std::string& appFolder);

// The XDG folders are created when they are chosen; a folder that cannot be created is still
// named, so that writing the settings there reports the usual failure.
UserFolders userFolders(const std::string& appFolder,
                        const Environment& environment = systemEnvironment);

} // namespace melodra::workspace
