#include "ornalint/linereader.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::ornalint {
namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // A stream that was just written must be repositioned before it is read, and reading has to
    // start at the first byte.
    std::rewind(file);
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line)) {
        lines.push_back(line);
    }
    // next() gives false at the end of the file, and this makes sure that no read error cut the
    // list short.
    EXPECT_FALSE(reader.failed());
    std::fclose(file);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, EndsLinesAtCrLfLfOrCr) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A line end closes a line and does not open another, so "a\n\n" is "a" and one empty line,
    // and an empty file has none.
    const std::vector<Case> cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"\r\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOf(c.bytes), c.lines) << c.bytes;
    }
}

TEST(LineReader, LinesLongerThanItsBufferAndEndsAcrossBuffers) {
    std::string longLine(200000, 'x');
    // A CR ending one buffer's bytes and its LF starting the next still end one line.
    std::string split = std::string((1 << 16) - 1, 'y') + "\r\nz";
    // 200000 bytes are more than three stretches of 65536. In the split case the CR is byte 65536
    // and the LF byte 65537; taking them as two ends would put an empty line before "z".
    EXPECT_EQ(linesOf(longLine + "\r\nsa"), (Lines{longLine, "sa"}));
    EXPECT_EQ(linesOf(split), (Lines{std::string((1 << 16) - 1, 'y'), "z"}));
}

// A file without line ends (a sparse file of zeros, say) must not fill the memory.
TEST(LineReader, ALineKeepsAtMostItsBoundAndTheNextLineFollows) {
    std::string huge(kLongestLine + 300000, 'x');
    EXPECT_EQ(linesOf(huge + "\nsa#ri"), (Lines{std::string(kLongestLine, 'x'), "sa#ri"}));
}

} // namespace
} // namespace melodra::ornalint
