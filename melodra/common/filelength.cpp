/*
 * Asks the file system for a size, reporting failures through an error code rather than an
 * exception.
 */
#include "filelength.h"

#include <filesystem>

namespace melodra {

long long fileLength(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return -1;
    }
    auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

} // namespace melodra
