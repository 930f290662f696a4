#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace melodra::ornalint {

// Where a check prints its lines: the window's print area, or standard output.
class PrintArea {
  public:
    virtual ~PrintArea() = default;
    virtual void clear() = 0;
    virtual void print(const std::string& line) = 0;
};

inline constexpr const char* kNoDataMessage = "Appears no data";

struct CheckResult {
    enum class State { Checked, NoData, Unreadable };
    State state = State::Checked;
    std::string failure;             // why the file could not be read
    std::vector<std::string> errors; // one text per faulty string
    long long emptyLines = 0;
};

// Checks a gamakam data file line by line: prints the lines with more than two "#" and the
// counts, and lists every string whose brackets or note count is wrong. A file of three bytes
// or fewer holds no data and is not checked.
CheckResult checkFile(const std::string& path, PrintArea& printArea);

// The check of the lines of an open file, from its current position to its end.
CheckResult checkLines(std::FILE* file, PrintArea& printArea);

} // namespace melodra::ornalint
