/*
 * Gives the ornalint tests real files with chosen bytes and a print area that remembers what it
 * was told. A test joins its lines, writes them to a TempFile, passes its path to the check and
 * reads the recorded lines.
 */
#pragma once

#include "ornalint/gkdcheck.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace melodra::ornalint {

// A file in the temporary folder holding the given bytes, removed at the end of the test.
class TempFile {
  public:
    explicit TempFile(const std::string& bytes) {
        static int serial = 0;
        // The process id separates test programs running at once, and the counter separates files
        // within one program, even when several exist together.
        path_ = std::filesystem::temp_directory_path() / ("ornalint-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(serial++) + ".gkd");
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    // A copy would remove the same file a second time, or while the first object still needs it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

inline std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

class RecordingPrintArea : public PrintArea {
  public:
    void clear() override { lines.clear(); }
    void print(const std::string& line) override { lines.push_back(line); }
    // Open to the tests, so that they can put lines in before a check.
    std::vector<std::string> lines;
};

} // namespace melodra::ornalint
