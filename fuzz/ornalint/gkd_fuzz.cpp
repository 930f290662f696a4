// Any bytes as a gamakam data file: the check reads every line to the end, prints its counts
// last, and lists no more faults than the file has strings.
#include "ornalint/gkdcheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class CountingPrintArea : public melodra::ornalint::PrintArea {
  public:
    void clear() override { lines = 0; }
    void print(const std::string& line) override {
        ++lines;
        last = line;
    }
    long lines = 0;
    std::string last;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file =
        size == 0 ? std::tmpfile() : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    CountingPrintArea printArea;
    melodra::ornalint::CheckResult result = melodra::ornalint::checkLines(file, printArea);
    std::fclose(file);
    auto hashes = static_cast<std::size_t>(std::count(data, data + size, '#'));
    if (printArea.last.rfind("Errors ", 0) != 0 || result.errors.size() > hashes) {
        std::abort();
    }
    return 0;
}
