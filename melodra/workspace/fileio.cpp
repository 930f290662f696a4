/*
 * Reads a whole file into memory, and replaces a file by writing a temporary one and renaming it
 * over the old. System failures come back as FileError values built from errno. The write steps
 * run in a fixed order: create, write, set the mode, flush, close, rename. The first failure skips
 * the steps after it, and the temporary file is then removed.
 */
#include "fileio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::workspace {

namespace {

FileError errorOf(int number) {
    return FileError{number, std::strerror(number)};
}

// Closes the descriptor when the scope ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    // A copy would close the same descriptor a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int get() const { return fd; }
    // Gives up ownership: the destructor then finds -1 and cannot close a number the system may
    // have reused.
    int release() {
        int result = fd;
        fd = -1;
        return result;
    }

  private:
    int fd;
};

std::optional<FileError> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than offered; if 4 of 10 are written, the next round offers
        // the other 6.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errorOf(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return std::nullopt;
}

mode_t modeForNewFile() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileContent readWholeFile(const std::string& path) {
    FileContent content;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        content.error = errorOf(errno);
        return content;
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            content.error = errorOf(errno);
            content.bytes.clear();
            return content;
        }
        if (got == 0) {
            return content;
        }
        // Tested before appending, so a file of exactly kMaxFileBytes still passes and one more
        // byte gives EFBIG.
        if (content.bytes.size() + static_cast<size_t>(got) > kMaxFileBytes) {
            content.error = errorOf(EFBIG);
            content.bytes.clear();
            return content;
        }
        content.bytes.append(buffer, static_cast<size_t>(got));
    }
}

std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes) {
    // A short name of its own, so a long file name cannot make the temporary name too long.
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string temporary = folder + ".melodra-save-XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        return errorOf(errno);
    }
    struct stat old {};
    // mkstemp makes a file only its owner can use, so the wanted mode is worked out here and set
    // before the rename.
    mode_t mode = (::stat(path.c_str(), &old) == 0) ? (old.st_mode & 07777) : modeForNewFile();
    std::optional<FileError> error = writeAll(fd.get(), bytes);
    if (!error && ::fchmod(fd.get(), mode) != 0) {
        error = errorOf(errno);
    }
    // Flushed before the rename, so that the final name does not point at data still waiting to
    // reach the disk.
    if (!error && ::fsync(fd.get()) != 0) {
        error = errorOf(errno);
    }
    // close can report a late write error, so it is called by hand and checked while the old file
    // is still in place.
    if (!error && ::close(fd.release()) != 0) {
        error = errorOf(errno);
    }
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errorOf(errno);
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

bool isMissing(const FileError& error) {
    return error.number == ENOENT || error.number == ENOTDIR;
}

} // namespace melodra::workspace
