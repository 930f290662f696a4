#include "safefile.h"

#include "chunkwriter.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace melodra {

namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof(kCleanupSignals) / sizeof(kCleanupSignals[0]);
// Appended bytes are written in pieces of about this size: a render's blocks are often short.
constexpr std::size_t kPendingBytes = std::size_t{256} * 1024;
// Files open for writing at once (an export and the pitch track beside it, say).
constexpr int kSlots = 4;
// Symbolic links followed before a name is taken as looping.
constexpr int kMaxLinks = 40;

// The temporary files being written, for the signal handler.
char armedPaths[kSlots][PATH_MAX];
volatile std::sig_atomic_t armed[kSlots];
int armedCount = 0;
struct sigaction previousActions[kSignalCount];
bool handlerInstalled[kSignalCount];
struct sigaction previousFileSizeAction;

extern "C" void removeTemporariesAndStop(int signal) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (armed[slot] != 0) {
            ::unlink(armedPaths[slot]);
        }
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

// Signals the program leaves to their default end get a handler that removes the files first;
// one the program handles or ignores itself keeps its handling. Called with the signals blocked.
int arm(const std::string& path) {
    int slot = 0;
    while (slot < kSlots && armed[slot] != 0) {
        ++slot;
    }
    if (slot == kSlots) {
        return -1;
    }
    std::memcpy(armedPaths[slot], path.c_str(), path.size() + 1);
    armed[slot] = 1;
    if (armedCount++ > 0) {
        return slot;
    }
    for (int k = 0; k < kSignalCount; ++k) {
        handlerInstalled[k] = false;
        struct sigaction current {};
        if (::sigaction(kCleanupSignals[k], nullptr, &current) != 0 ||
            (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndStop;
        sigemptyset(&action.sa_mask);
        handlerInstalled[k] = ::sigaction(kCleanupSignals[k], &action, &previousActions[k]) == 0;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previousFileSizeAction);
    return slot;
}

void disarm(int slot) {
    if (slot < 0) {
        return;
    }
    armed[slot] = 0;
    if (--armedCount > 0) {
        return;
    }
    for (int k = 0; k < kSignalCount; ++k) {
        if (handlerInstalled[k]) {
            ::sigaction(kCleanupSignals[k], &previousActions[k], nullptr);
            handlerInstalled[k] = false;
        }
    }
    ::sigaction(SIGXFSZ, &previousFileSizeAction, nullptr);
}

// Blocks the cleanup signals for the scope: no signal may end the program between creating a
// file and arming its removal, nor remove a name that has become the target's.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t block = cleanupSignalSet();
        ::sigprocmask(SIG_BLOCK, &block, &previous_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

mode_t usualMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The mode of the file the name holds; a link there (which the rename replaces) is not asked.
mode_t modeForTarget(const std::string& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        return old.st_mode & 07777;
    }
    return usualMode();
}

FileError lastError() {
    return fileErrorOf(errno != 0 ? errno : EIO);
}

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

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// A new file of ours beside the target, created exclusively; -1 with errno on failure.
int createTemporary(const std::string& target, std::string& name) {
    name = folderOf(target) + "/" + kTemporaryPrefix + "XXXXXX";
    if (name.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return ::mkostemp(name.data(), O_CLOEXEC);
}

// Rewrites a file that has other hard links through its own descriptor, after copying its
// bytes to a temporary backup beside it: a failed write puts the old bytes back, or, when even
// that fails, names the backup that keeps them.
FileResult rewriteInPlace(const std::string& path, std::string_view bytes) {
    int target = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (target < 0) {
        return lastError();
    }
    std::string old;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(target, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        old.append(buffer, static_cast<std::size_t>(got > 0 ? got : 0));
    }
    if (got < 0) {
        FileError error = lastError();
        ::close(target);
        return error;
    }
    std::string backupName;
    int backup = createTemporary(path, backupName);
    FileResult result =
        backup < 0 ? FileResult(lastError()) : writeAllAt(backup, old.data(), old.size(), 0);
    if (!result && ::fsync(backup) != 0) {
        result = lastError();
    }
    if (backup >= 0) {
        ::close(backup);
    }
    if (result) {
        if (backup >= 0) {
            ::unlink(backupName.c_str());
        }
        ::close(target);
        return result;
    }
    auto rewrite = [target](std::string_view text) -> FileResult {
        if (::ftruncate(target, 0) != 0) {
            return lastError();
        }
        if (FileResult written = writeAllAt(target, text.data(), text.size(), 0)) {
            return written;
        }
        return ::fsync(target) == 0 ? FileResult{} : FileResult(lastError());
    };
    result = rewrite(bytes);
    if (result && rewrite(old)) {
        result->description += " (the old text is kept in " + backupName + ")";
        ::close(target);
        return result;
    }
    ::unlink(backupName.c_str());
    if (::close(target) != 0 && !result) {
        result = lastError();
    }
    return result;
}

} // namespace

SafeFile::SafeFile(std::string target) : target_(std::move(target)) {}

SafeFile::~SafeFile() {
    discard();
}

FileResult SafeFile::open() {
    discard();
    if (inMemory()) {
        length_ = 0;
        return {};
    }
    SignalsHeld held;
    std::string name;
    fd_ = createTemporary(target_, name);
    int error = errno;
    if (fd_ < 0) {
        return fileErrorOf(error);
    }
    temporary_ = name;
    length_ = 0;
    written_ = 0;
    pending_.reserve(kPendingBytes);
    slot_ = arm(temporary_);
    return {};
}

FileResult SafeFile::append(const void* bytes, std::size_t length) {
    const auto* at = static_cast<const char*>(bytes);
    if (inMemory()) {
        pending_.insert(pending_.end(), at, at + length);
        length_ += length;
        return {};
    }
    if (pending_.size() + length > kPendingBytes) {
        if (FileResult handed = handPending()) {
            return handed;
        }
    }
    length_ += length;
    if (length >= kPendingBytes) {
        if (FileResult drained = drain()) {
            return drained;
        }
        return writeAll(at, length);
    }
    pending_.insert(pending_.end(), at, at + length);
    return {};
}

FileResult SafeFile::handPending() {
    if (fd_ < 0) {
        return fileErrorOf(EBADF);
    }
    if (!writer_) {
        try {
            // The writer's thread leaves the cleanup signals to this one.
            SignalsHeld held;
            writer_ = std::make_unique<ChunkWriter>(fd_);
        } catch (const std::system_error&) {
            return flush();
        }
    }
    std::uint64_t offset = written_;
    written_ += pending_.size();
    return writer_->hand(pending_, offset);
}

FileResult SafeFile::drain() {
    return writer_ ? writer_->drain() : FileResult{};
}

FileResult SafeFile::flush() {
    FileResult result = drain();
    if (!result) {
        result = writeAll(pending_.data(), pending_.size());
    }
    pending_.clear();
    return result;
}

FileResult SafeFile::writeAll(const char* at, std::size_t length) {
    if (fd_ < 0) {
        return fileErrorOf(EBADF);
    }
    std::uint64_t offset = written_;
    written_ += length;
    return writeAllAt(fd_, at, length, offset);
}

FileResult SafeFile::writeAt(std::uint64_t offset, const void* bytes, std::size_t length) {
    if (inMemory()) {
        if (offset > pending_.size() || length > pending_.size() - offset) {
            return fileErrorOf(EINVAL);
        }
        std::memcpy(pending_.data() + offset, bytes, length);
        return {};
    }
    if (FileResult flushed = flush()) {
        return flushed;
    }
    return writeAllAt(fd_, static_cast<const char*>(bytes), length, offset);
}

FileResult SafeFile::commit() {
    if (inMemory()) {
        FileResult result =
            writeAllAt(STDOUT_FILENO, pending_.data(), pending_.size(), std::nullopt);
        pending_.clear();
        return result;
    }
    if (fd_ < 0) {
        return fileErrorOf(EBADF);
    }
    FileResult result = flush();
    writer_.reset();
    if (!result && (::fchmod(fd_, modeForTarget(target_)) != 0 || ::fsync(fd_) != 0)) {
        result = lastError();
    }
    struct stat written {};
    if (!result && ::fstat(fd_, &written) != 0) {
        result = lastError();
    }
    if (::close(std::exchange(fd_, -1)) != 0 && !result) {
        result = lastError();
    }
    if (!result && !sameFile(temporary_, written)) {
        result = FileError{EEXIST, "the temporary file " + temporary_ + " was replaced"};
    }
    if (result) {
        discard();
        return result;
    }
    bool renamed = false;
    {
        SignalsHeld held;
        renamed = ::rename(temporary_.c_str(), target_.c_str()) == 0;
        if (!renamed) {
            result = lastError();
            ::unlink(temporary_.c_str());
        }
        temporary_.clear();
        disarm(std::exchange(slot_, -1));
    }
    if (renamed) {
        syncFolder(folderOf(target_));
    }
    return result;
}

void SafeFile::discard() {
    writer_.reset();
    pending_.clear();
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (!temporary_.empty()) {
        SignalsHeld held;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        disarm(std::exchange(slot_, -1));
    }
}

std::string linkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path name = path;
    for (int k = 0; k < kMaxLinks; ++k) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(name, error))) {
            return name.string();
        }
        fs::path next = fs::read_symlink(name, error);
        if (error) {
            return name.string();
        }
        name = next.is_absolute() ? next : name.parent_path() / next;
    }
    return name.string();
}

FileResult writeFileSafely(const std::string& path, std::string_view bytes, LinkPolicy links) {
    std::string target = links == LinkPolicy::WriteThrough ? linkTarget(path) : path;
    struct stat old {};
    if (links == LinkPolicy::WriteThrough && ::lstat(target.c_str(), &old) == 0 &&
        S_ISREG(old.st_mode) && old.st_nlink > 1) {
        return rewriteInPlace(target, bytes);
    }
    SafeFile file(target);
    if (FileResult opened = file.open()) {
        return opened;
    }
    if (FileResult written = file.append(bytes.data(), bytes.size())) {
        return written;
    }
    return file.commit();
}

} // namespace melodra
