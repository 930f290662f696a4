#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace melodra::ornalint {

// A line keeps at most this many bytes; the rest of a longer one is read and dropped, so that a
// file without line ends (a sparse file, say) never fills the memory.
inline constexpr std::size_t kLongestLine = std::size_t{1} << 20;

// Reads a text file one line at a time through a fixed buffer. A line ends at CR LF, LF or a
// lone CR; the end of the file ends the last line, and no empty line follows a final line end.
class LineReader {
  public:
    explicit LineReader(std::FILE* file);

    // The next line into line, without its end; false at the end of the file or on a read
    // error (failed() tells which).
    bool next(std::string& line);
    bool failed() const { return failed_; }

  private:
    bool fill();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
    bool skipLineFeed_ = false; // the last line ended in CR: a LF right after it belongs to it
};

} // namespace melodra::ornalint
