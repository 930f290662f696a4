#pragma once

#include "fileerror.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace melodra {

class ChunkWriter;

// What becomes of a link at the name written.
enum class LinkPolicy {
    // The name gets a new file of its own; a link found there is replaced, never followed (a
    // file of the program's own, such as the temporary drone or an export).
    Replace,
    // A symbolic link is followed and its target replaced in the target's folder; a file with
    // more than one hard link is rewritten in place, so every link sees the new bytes (the
    // user's documents and settings).
    WriteThrough,
};

// Temporary files of ours begin so; a name left by a killed run is removed at a later start.
inline constexpr const char* kTemporaryPrefix = ".melodra-save-";

// The one way a file reaches the disk. The bytes go to a new file (created exclusively, with a
// short name of its own) in the target's folder, through one descriptor, each write checked;
// commit() flushes it to the disk, gives it the old file's mode (or the usual mode of a new
// file), renames it over the target and flushes the folder. Appended bytes are gathered in
// memory and written in large pieces, once there is more than one on a thread of their own
// while the caller goes on (the disk starts on each at once, so the closing flush has little
// left), so a write's fault may show at a later append(), at writeAt() or at commit(). Until then
// the old file is untouched, and whatever ends the write early (a fault, the object's end, SIGINT,
// SIGTERM or SIGHUP left to their default) removes the temporary file. A temporary name that no
// longer holds the file written (a link planted in its place) is never renamed. While one is open,
// a write past the file-size limit fails as a full disk instead of ending the program.
//
// The target "-" is standard output: the file is gathered in memory instead, and commit()
// writes it there whole, so that what reads it never sees a file without its sizes.
class SafeFile {
  public:
    static constexpr const char* kStandardOutput = "-";

    explicit SafeFile(std::string target);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    FileResult open();
    FileResult append(const void* bytes, std::size_t length);
    // Overwrites bytes already appended (a header's sizes).
    FileResult writeAt(std::uint64_t offset, const void* bytes, std::size_t length);
    FileResult commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    std::uint64_t length() const { return length_; }
    const std::string& temporaryPath() const { return temporary_; }

  private:
    FileResult writeAll(const char* bytes, std::size_t length);
    // Gives the gathered bytes to the writer's thread, which starts with the first of them.
    FileResult handPending();
    FileResult drain();
    FileResult flush();
    bool inMemory() const { return target_ == kStandardOutput; }

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int slot_ = -1;
    std::uint64_t length_ = 0;
    std::uint64_t written_ = 0; // bytes given to the file, written or in the writer's hand
    std::vector<char> pending_;
    std::unique_ptr<ChunkWriter> writer_;
};

// Writes the whole file safely, as SafeFile does, following the link policy.
FileResult writeFileSafely(const std::string& path, std::string_view bytes,
                           LinkPolicy links = LinkPolicy::WriteThrough);

// The file a name finally stands for, after following its symbolic links; the name itself when
// it is no link.
std::string linkTarget(const std::string& path);

} // namespace melodra
