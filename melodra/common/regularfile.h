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

// What a reader does with a file longer than it takes.
enum class Longer {
    Refused, // an error (EFBIG), nothing read
    Cut,     // the first bytes only
};

// A regular file, byte for byte, never more than maxBytes of it.
FileContent readRegularFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes,
                            Longer longer = Longer::Refused);

} // namespace melodra
