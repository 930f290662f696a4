#include "exportfile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace melodra::wavexport {

namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof(kCleanupSignals) / sizeof(kCleanupSignals[0]);
// Appended bytes are written in pieces of about this size: a render's blocks are often short.
constexpr std::size_t kPendingBytes = std::size_t{256} * 1024;

// The temporary file of the open export, for the signal handler.
char armedPath[PATH_MAX];
volatile std::sig_atomic_t armed = 0;
// An entry holds a usable action only where handlerInstalled is true for the same index.
struct sigaction previousActions[kSignalCount];
bool handlerInstalled[kSignalCount];
struct sigaction previousFileSizeAction;

// Runs in signal context, so it keeps to unlink, signal and raise, which POSIX allows there. With
// the default action back in place, the raised signal ends the program as that same signal, so a
// parent process sees the true cause.
extern "C" void removeTemporaryAndStop(int signal) {
    if (armed != 0) {
        ::unlink(armedPath);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

sigset_t cleanupSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCleanupSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// Signals the program leaves to their default end get a handler that removes the file first;
// one the program handles or ignores itself keeps its handling.
void arm(const std::string& path) {
    // The copy includes the closing zero; open() has already checked that the path fits the array.
    std::memcpy(armedPath, path.c_str(), path.size() + 1);
    armed = 1;
    for (int k = 0; k < kSignalCount; ++k) {
        handlerInstalled[k] = false;
        struct sigaction current {};
        // With SA_SIGINFO the handler is stored in sa_sigaction, so the flag is tested before
        // sa_handler is compared.
        if (::sigaction(kCleanupSignals[k], nullptr, &current) != 0 ||
            (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndStop;
        sigemptyset(&action.sa_mask);
        handlerInstalled[k] = ::sigaction(kCleanupSignals[k], &action, &previousActions[k]) == 0;
    }
    // SIGXFSZ would end the program by default. While it is ignored, the write fails with EFBIG
    // instead, which faultOf() turns into DiskFull.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previousFileSizeAction);
}

void disarm() {
    for (int k = 0; k < kSignalCount; ++k) {
        // A signal that arm() skipped has no saved action, so restoring it would overwrite the
        // program's own handling.
        if (handlerInstalled[k]) {
            ::sigaction(kCleanupSignals[k], &previousActions[k], nullptr);
            handlerInstalled[k] = false;
        }
    }
    ::sigaction(SIGXFSZ, &previousFileSizeAction, nullptr);
    armed = 0;
}

// mkostemp() creates the temporary for its owner alone, so commit() sets the mode found here. An
// existing regular output passes on its own bits; otherwise a umask of 022 gives 0644.
mode_t modeForOutput(const std::string& output) {
    struct stat old {};
    if (::stat(output.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        return old.st_mode & 07777;
    }
    // umask() tells the old mask only while setting a new one, so the mask is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The write loops clear errno beforehand; a write that returns 0 without an error code is
// therefore reported as EIO.
FileResult lastFault() {
    return faultOf(errno != 0 ? errno : EIO);
}

// A rename changes the folder, so the folder is flushed as well to make the new name last through
// a crash. A failure here is ignored, as the output is already in place.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether the name still holds the file written (and not, say, a link planted in its place).
bool sameFile(const std::string& path, const struct stat& written) {
    struct stat named {};
    return ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           named.st_dev == written.st_dev && named.st_ino == written.st_ino;
}

// A bare name such as "out.wav" has an empty parent path; without the "." the temporary would land
// in the root folder.
std::string folderOf(const std::string& output) {
    std::string folder = std::filesystem::path(output).parent_path().string();
    return folder.empty() ? "." : folder;
}

} // namespace

ExportFile::ExportFile(std::string output) : output_(std::move(output)) {}

ExportFile::~ExportFile() {
    discard();
}

FileResult ExportFile::open() {
    discard();
    if (inMemory()) {
        length_ = 0;
        return {};
    }
    std::string pattern = folderOf(output_) + "/.melodraXXXXXX";
    if (pattern.size() >= sizeof(armedPath)) {
        return faultOf(ENAMETOOLONG);
    }
    // No signal may end the program between creating the file and arming its removal.
    sigset_t block = cleanupSignalSet();
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &block, &previous);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    int error = errno;
    if (fd_ >= 0) {
        temporary_ = pattern;
        length_ = 0;
        pending_.reserve(kPendingBytes);
        arm(temporary_);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return fd_ >= 0 ? FileResult{} : faultOf(error);
}

FileResult ExportFile::append(const void* bytes, std::size_t length) {
    const auto* at = static_cast<const char*>(bytes);
    if (inMemory()) {
        pending_.insert(pending_.end(), at, at + length);
        length_ += length;
        return {};
    }
    if (pending_.size() + length > kPendingBytes) {
        if (FileResult flushed = flush(); flushed.fault != FileFault::None) {
            return flushed;
        }
    }
    length_ += length;
    if (length >= kPendingBytes) {
        return writeAll(fd_, at, length);
    }
    pending_.insert(pending_.end(), at, at + length);
    return {};
}

FileResult ExportFile::flush() {
    FileResult result = writeAll(fd_, pending_.data(), pending_.size());
    pending_.clear();
    return result;
}

FileResult ExportFile::writeAll(int fd, const char* at, std::size_t length) {
    std::size_t left = length;
    while (left > 0) {
        errno = 0;
        ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return lastFault();
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

FileResult ExportFile::writeAt(std::uint64_t offset, const void* bytes, std::size_t length) {
    if (inMemory()) {
        if (offset > pending_.size() || length > pending_.size() - offset) {
            return faultOf(EINVAL);
        }
        std::memcpy(pending_.data() + offset, bytes, length);
        return {};
    }
    if (FileResult flushed = flush(); flushed.fault != FileFault::None) {
        return flushed;
    }
    const auto* at = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < length) {
        errno = 0;
        ssize_t written =
            ::pwrite(fd_, at + done, length - done, static_cast<off_t>(offset + done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return lastFault();
        }
        done += static_cast<std::size_t>(written);
    }
    return {};
}

FileResult ExportFile::commit() {
    if (inMemory()) {
        FileResult result = writeAll(STDOUT_FILENO, pending_.data(), pending_.size());
        pending_.clear();
        return result;
    }
    if (fd_ < 0) {
        return faultOf(EBADF);
    }
    FileResult result = flush();
    if (result.fault == FileFault::None &&
        (::fchmod(fd_, modeForOutput(output_)) != 0 || ::fsync(fd_) != 0)) {
        result = lastFault();
    }
    struct stat written {};
    if (result.fault == FileFault::None && ::fstat(fd_, &written) != 0) {
        result = lastFault();
    }
    if (::close(std::exchange(fd_, -1)) != 0 && result.fault == FileFault::None) {
        result = lastFault();
    }
    if (result.fault == FileFault::None && !sameFile(temporary_, written)) {
        result = {FileFault::Other, "the temporary file " + temporary_ + " was replaced"};
    }
    if (result.fault != FileFault::None) {
        discard();
        return result;
    }
    // Once renamed, the name is the output's: a signal must not remove it any more.
    sigset_t block = cleanupSignalSet();
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &block, &previous);
    bool renamed = ::rename(temporary_.c_str(), output_.c_str()) == 0;
    if (!renamed) {
        result = lastFault();
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    disarm();
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (renamed) {
        syncFolder(folderOf(output_));
    }
    return result;
}

// May be called repeatedly and in any state: a descriptor of -1 and an empty name skip their
// steps. A name that is set means the signal handlers are armed.
void ExportFile::discard() {
    pending_.clear();
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        disarm();
    }
}

} // namespace melodra::wavexport
