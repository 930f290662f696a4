#include "ornalint/gkdcheck.h"
#include "ornalint_support.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace melodra::ornalint {
namespace {

using Lines = std::vector<std::string>;

struct EdgeCase {
    const char* what;
    Lines file;    // lines, each written with CR LF
    // Expected content after the check, not lines added to what was there.
    Lines printed; // what the print area shows after the check
    Lines errors;
};

TEST(CheckFile, EdgeCases) {
    // Line numbers in the results count from 0, so four lines without # put the faulty entry at
    // index 4. In the fraction case, (sa) is half a unit, an empty string is 0, "sa." is 1.5 and
    // "sa;" is 1 plus 2. A string with a bracket error gets only the BR row, so (saa is not also
    // listed for its length.
    const std::vector<EdgeCase> cases = {
        {"two strings of one unit", {"sa1#sa#ri"}, {"Errors  0 Num Empty  0 "}, {}},
        {"a long note at line index 4",
         {"h0", "h1", "h2", "h3", "sa1#saa#ri"},
         {"Errors  1 Num Empty  4 "},
         {"sa1  4 -  2"}},
        {"an open bracket", {"sa1#(sa#ri"}, {"Errors  1 Num Empty  0 "}, {"sa1  0 - BR"}},
        {"a close bracket first", {"sa1#)sa(#ri"}, {"Errors  1 Num Empty  0 "}, {"sa1  0 - BR"}},
        {"entries marked J are not checked",
         {"x#J#saa ri", "y#j#(("},
         {"Errors  0 Num Empty  0 "},
         {}},
        {"three strings are printed and all checked",
         {"e", "m#sa#saa#(ri"},
         {" 1 Num str   3", "Errors  2 Num Empty  1 "},
         {"m  1 -  2", "m  1 - BR"}},
        {"only lines without #", {"a", "", "b c"}, {"Errors  0 Num Empty  3 "}, {}},
        {"fractions and empty strings",
         {"f#(sa)#", "g#sa.#sa;"},
         {"Errors  4 Num Empty  0 "},
         {"f  0 -  0.5", "f  0 -  0", "g  1 -  1.5", "g  1 -  3"}},
        {"a bracket error hides the count", {"b#(saa"}, {"Errors  1 Num Empty  0 "}, {"b  0 - BR"}},
    };
    for (const EdgeCase& c : cases) {
        TempFile file(joinCrLf(c.file));
        RecordingPrintArea printArea;
        // The old line must be gone afterwards, which shows that checkFile clears the area before
        // it prints.
        printArea.lines = {"earlier check"};
        CheckResult result = checkFile(file.path(), printArea);
        EXPECT_EQ(result.state, CheckResult::State::Checked) << c.what;
        EXPECT_EQ(printArea.lines, c.printed) << c.what;
        EXPECT_EQ(result.errors, c.errors) << c.what;
    }
}

TEST(CheckFile, AFileOfThreeBytesOrFewerHoldsNoData) {
    for (const std::string& bytes : {std::string(""), std::string("a\r\n"), std::string("#sa")}) {
        TempFile file(bytes);
        RecordingPrintArea printArea;
        printArea.lines = {"earlier check"};
        EXPECT_EQ(checkFile(file.path(), printArea).state, CheckResult::State::NoData) << bytes;
        EXPECT_EQ(printArea.lines, Lines{"earlier check"}) << "the print area is kept";
    }
    // One byte more than "#sa" above is enough for the file to be checked, which fixes the limit
    // between three and four bytes.
    TempFile four("#sa\n");
    RecordingPrintArea printArea;
    EXPECT_EQ(checkFile(four.path(), printArea).state, CheckResult::State::Checked);
}

TEST(CheckFile, UnreadableFilesSayWhy) {
    RecordingPrintArea printArea;
    CheckResult missing = checkFile("/nonexistent/x.gkd", printArea);
    EXPECT_EQ(missing.state, CheckResult::State::Unreadable);
    EXPECT_EQ(missing.failure, "No such file or directory");
    // On Linux a directory can be opened for reading and fails only when it is read, so an
    // unreadable file may show itself later than at the opening.
    CheckResult folder = checkFile(FIXTURES_DIR, printArea);
    EXPECT_EQ(folder.state, CheckResult::State::Unreadable);
    EXPECT_EQ(folder.failure, "Is a directory");
}

TEST(CheckFile, LinesMayEndInLfAndHoldAnyBytes) {
    const char bytes[] = "sa1#saa\nn\xe9#\x01\x80#sa\n\0#\0saa";
    // The explicit length keeps the zero bytes inside the text and leaves out the terminator that
    // the compiler adds.
    TempFile file(std::string(bytes, sizeof bytes - 1));
    RecordingPrintArea printArea;
    CheckResult result = checkFile(file.path(), printArea);
    // The bytes 01 and 80 form no note and count 0 units, while the zero byte before saa does not
    // hide its 2 units. The last row needs a length of 9 because it begins with a zero byte.
    EXPECT_EQ(result.errors, (Lines{"sa1  0 -  2", "n\xe9  1 -  0", std::string("\0  2 -  2", 9)}));
}

// A FIFO held the checker for ever and /dev/zero filled the memory: neither holds a regular
// file, and both are refused before a byte is read.
TEST(CheckFile, WhatIsNoRegularFileIsRefusedUnread) {
    TempFile folder("");
    const std::string fifo = folder.path() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        RecordingPrintArea printArea;
        CheckResult result = checkFile(path, printArea);
        EXPECT_EQ(result.state, CheckResult::State::Unreadable);
        EXPECT_EQ(result.failure, path + " is not a regular file");
    }
    ::unlink(fifo.c_str());
}

} // namespace
} // namespace melodra::ornalint
