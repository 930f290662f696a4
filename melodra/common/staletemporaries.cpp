#include "staletemporaries.h"

#include "safefile.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace melodra {

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool olderThan(const fs::path& path, std::chrono::seconds age) {
    struct stat named {};
    return ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           ::time(nullptr) - named.st_mtime > age.count();
}

// The process number of a help folder's name; 0 when the name has none.
pid_t ownerOf(const std::string& name) {
    std::string rest = name.substr(std::char_traits<char>::length(kHelpFolderPrefix));
    std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 ||
        rest.find_first_not_of("0123456789") != dash) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

bool running(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

int removeStaleTemporaries(const std::vector<std::string>& folders,
                           const std::string& temporaryFolder, std::chrono::seconds age) {
    int removed = 0;
    std::error_code error;
    for (const std::string& folder : folders) {
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (startsWith(it->path().filename().string(), kTemporaryPrefix) &&
                olderThan(it->path(), age) && fs::remove(it->path(), error)) {
                ++removed;
            }
        }
        error.clear();
    }
    for (fs::directory_iterator it(temporaryFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        pid_t owner = startsWith(name, kHelpFolderPrefix) ? ownerOf(name) : 0;
        std::error_code ignored;
        if (owner > 0 && !running(owner) && fs::is_directory(fs::symlink_status(it->path())) &&
            fs::remove_all(it->path(), ignored) > 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace melodra
