#pragma once

#include "ornalint/gkdcheck.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace melodra::ornalint {

// A file in a folder of its own holding the given bytes, removed at the end of the test.
class TempFile {
  public:
    explicit TempFile(const std::string& bytes) {
        std::ofstream(path(), std::ios::binary) << bytes;
    }

    std::string path() const { return folder_.path("check.gkd"); }

  private:
    melodra::testing::TempFolder folder_;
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
