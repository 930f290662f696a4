#include "chunkwriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace melodra {

FileResult writeAllAt(int fd, const char* bytes, std::size_t length,
                      std::optional<std::uint64_t> offset) {
    std::size_t done = 0;
    while (done < length) {
        errno = 0;
        ssize_t written =
            offset ? ::pwrite(fd, bytes + done, length - done, static_cast<off_t>(*offset + done))
                   : ::write(fd, bytes + done, length - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return fileErrorOf(errno != 0 ? errno : EIO);
        }
        done += static_cast<std::size_t>(written);
    }
    return {};
}

ChunkWriter::ChunkWriter(int fd) : fd_(fd), thread_([this] { run(); }) {}

ChunkWriter::~ChunkWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

FileResult ChunkWriter::hand(std::vector<char>& chunk, std::uint64_t offset) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (fault_) {
        return fault_;
    }
    std::swap(inHand_, chunk);
    chunk.clear();
    chunk.reserve(inHand_.capacity());
    offset_ = offset;
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
    return {};
}

FileResult ChunkWriter::drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    return fault_;
}

void ChunkWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) {
            return;
        }
        lock.unlock();
        FileResult result = writeAllAt(fd_, inHand_.data(), inHand_.size(), offset_);
        if (!result) {
            // Only a start: the caller's flush at the end is what makes the bytes durable.
            ::sync_file_range(fd_, static_cast<off_t>(offset_), static_cast<off_t>(inHand_.size()),
                              SYNC_FILE_RANGE_WRITE);
        }
        lock.lock();
        if (result && !fault_) {
            fault_ = result;
        }
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace melodra
