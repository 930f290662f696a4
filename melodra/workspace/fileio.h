#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace melodra::workspace {

// A failed file operation: the system's error number and its description.
struct FileError {
    int number = 0;
    std::string description;
    bool operator==(const FileError&) const = default;
};

// Larger files are refused rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} * 1024 * 1024;

struct FileContent {
    std::string bytes;
    std::optional<FileError> error;
};

// The whole file, byte for byte.
FileContent readWholeFile(const std::string& path);

// Writes a temporary file in the same folder and renames it into place, so the old file stays
// whole when anything fails. A replaced file keeps its permissions.
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes);

// True when the file or a folder on its path does not exist.
bool isMissing(const FileError& error);

} // namespace melodra::workspace
