#pragma once

#include "wavfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace melodra::wavexport {

// The one way an export reaches the disk. The bytes go to a new file with a short name in the
// output's folder, through one descriptor, each write checked; commit() flushes it to the disk,
// gives it the old output's mode (or the usual mode of a new file) and renames it over the
// output. Appended bytes are gathered in memory and written in large pieces, so a write's fault
// may show at a later append(), at writeAt() or at commit(). Until then the old output is
// untouched, and whatever ends the export early (a fault,
// the object's end, SIGINT, SIGTERM or SIGHUP) removes the temporary file. One export at a
// time; while one is open, a write past the file-size limit fails as a full disk instead of
// ending the program.
//
// The output "-" is standard output: the file is gathered in memory instead, and commit()
// writes it there whole, so that what reads it never sees a file without its sizes.
class ExportFile {
  public:
    static constexpr const char* kStandardOutput = "-";

    explicit ExportFile(std::string output);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    FileResult open();
    FileResult append(const void* bytes, std::size_t length);
    // Overwrites bytes already appended (the header's sizes).
    FileResult writeAt(std::uint64_t offset, const void* bytes, std::size_t length);
    FileResult commit();
    // Removes the temporary file; the output stays as it was.
    void discard();

    std::uint64_t length() const { return length_; }
    const std::string& temporaryPath() const { return temporary_; }

  private:
    FileResult writeAll(int fd, const char* bytes, std::size_t length);
    FileResult flush();
    bool inMemory() const { return output_ == kStandardOutput; }

    std::string output_;
    std::string temporary_;
    int fd_ = -1;
    std::uint64_t length_ = 0;
    std::vector<char> pending_;
};

} // namespace melodra::wavexport
