#pragma once

#include <optional>
#include <string>

namespace melodra {

// How a failed file operation is reported to the user.
enum class FileFault { None, DiskFull, AccessDenied, Other };

// A failed file operation: the system's error number and its description.
struct FileError {
    int number = 0;
    std::string description;

    FileFault fault() const;
    // True when the file or a folder on its path does not exist.
    bool missing() const;
    bool operator==(const FileError&) const = default;
};

// The outcome of a file operation: empty when it succeeded.
using FileResult = std::optional<FileError>;

// The error of a failed file operation from its errno.
FileError fileErrorOf(int number);

// What a reader says of a name that holds no regular file (a folder, a FIFO, a device).
FileError notRegularFile(const std::string& path);

} // namespace melodra
