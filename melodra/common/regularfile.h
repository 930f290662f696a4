#pragma once

#include "fileerror.h"

#include <cstddef>
#include <string>

namespace melodra {

// Larger files are refused rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} * 1024 * 1024;

// Opens a file for reading only when it is a regular file: the open does not wait (a FIFO with
// no writer would hold it for ever) and a folder, FIFO or device is refused with
// notRegularFile(). Returns the descriptor (close-on-exec, blocking again) or -1 with the error.
int openRegularFile(const std::string& path, FileError& error);

struct FileContent {
    std::string bytes;
    FileResult error;
};

// The whole of a regular file, byte for byte; a file longer than maxBytes is refused.
FileContent readRegularFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

} // namespace melodra
