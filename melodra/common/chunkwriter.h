#pragma once

#include "fileerror.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace melodra {

// Writes the chunks handed to it to a descriptor on a thread of its own, each at the offset
// given with it, while the caller goes on making the next one, and has the system start
// putting each on the disk at once, so that a closing flush finds little left. One chunk is in
// hand at a time: a caller faster than the disk waits. A write's fault shows at the next call.
// The thread takes none of the signals the caller blocks while it is made.
class ChunkWriter {
  public:
    explicit ChunkWriter(int fd);
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    // Takes the chunk's bytes for writing at offset and gives back an empty buffer in its place,
    // once the chunk before has been written; the fault of an earlier write, if any.
    FileResult hand(std::vector<char>& chunk, std::uint64_t offset);
    // Waits until every chunk handed is written; the first fault, if any.
    FileResult drain();

  private:
    void run();

    int fd_;
    std::uint64_t offset_ = 0; // of the chunk in hand
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> inHand_;
    bool busy_ = false;
    bool stopping_ = false;
    FileResult fault_;
    std::thread thread_;
};

// Writes all bytes to the descriptor from offset on (or at its own offset, a pipe's say, when
// none is given), through short writes and interruptions.
FileResult writeAllAt(int fd, const char* bytes, std::size_t length,
                      std::optional<std::uint64_t> offset);

} // namespace melodra
