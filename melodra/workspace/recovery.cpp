#include "recovery.h"

#include "notationfile.h"

#include <filesystem>

namespace melodra::workspace {

std::string recoveryFile(const Environment& environment) {
    std::string base = environment("XDG_CACHE_HOME");
    if (base.empty() || base.front() != '/') {
        base = environment("HOME") + "/.cache";
    }
    return base + "/melodra/recovery/unsaved.mdr";
}

FileResult keepUnsavedText(NotationFile& file, const std::string& recoveryPath) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(recoveryPath).parent_path(), error);
    return file.savefile(recoveryPath);
}

} // namespace melodra::workspace
