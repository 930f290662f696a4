#include "melodra/gamakamhelp/quickcodes.h"
#include "textfiles.h"
#include "window_compiler.h"

#include <gtest/gtest.h>

namespace melodra::gamakamhelp {
namespace {

using melodra::testing::readFile;

// The notation lines of a page: every line that is not a remark in square brackets.
std::vector<std::string> phraseLines(const std::string& page) {
    std::vector<std::string> lines;
    for (const std::string& line : melodra::testing::textLines(page)) {
        if (!line.empty() && line.front() != '[') {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(QuickCodesFile, EveryPageStartsAtItsByteAndEndsWithinItsReadLength) {
    std::string bytes = readFile(kQuickCodesFile);
    ASSERT_FALSE(bytes.empty());
    const std::vector<int> starts{4,     4756,  7282,  10525, 16577, 20673,
                                  25304, 26788, 28583, 30734, 38272};
    ASSERT_EQ(quickCodePages().size(), starts.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        SCOPED_TRACE(quickCodePages()[k].name);
        EXPECT_EQ(quickCodePages()[k].startByte, starts[k]);
        // Start bytes count from 1: the second page's 4756 is offset 4755, and the byte at 4754
        // must be a line end.
        size_t start = static_cast<size_t>(starts[k] - 1);
        // The page's own heading opens at its first byte, right after the previous page.
        EXPECT_EQ(bytes.substr(start, 1), "[");
        EXPECT_TRUE(k == 0 || bytes[start - 1] == '\n');
        size_t end = bytes.find(kPageEnd, start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LT(end - start, static_cast<size_t>(kPageReadLength));
        if (k + 1 < starts.size()) {
            // Without this check the end mark found could be that of the next page.
            EXPECT_LT(end, static_cast<size_t>(starts[k + 1] - 1));
        }
        EXPECT_EQ(pageText(bytes, static_cast<int>(k)), bytes.substr(start, end - start));
    }
}

TEST(QuickCodesFile, EveryPageAndEveryPhraseOnItCompilesWithoutAMessage) {
    std::string bytes = readFile(kQuickCodesFile);
    for (int k = 0; k < kQuickCodePages; ++k) {
        std::string page = pageText(bytes, k);
        SCOPED_TRACE(quickCodePages()[k].name);
        std::vector<std::string> lines = phraseLines(page);
        EXPECT_GE(lines.size(), 4U);
        testing::WindowCompiler whole;
        EXPECT_EQ(whole.compile(page), compiler::kCompileDone);
        EXPECT_EQ(whole.window.messages.texts(), std::vector<std::string>{});
        for (const std::string& line : lines) {
            // A fresh compiler for each line, so that no phrase depends on what an earlier one
            // left behind.
            testing::WindowCompiler w;
            EXPECT_EQ(w.compile(line), compiler::kCompileDone) << line;
            EXPECT_EQ(w.window.messages.texts(), std::vector<std::string>{}) << line;
            EXPECT_GT(w.data->dataLen, 0) << line;
        }
    }
}

TEST(TipsFile, IsSingleByteTextWithWindowsLineEnds) {
    std::string bytes = readFile(kTipsFile);
    ASSERT_GT(bytes.size(), 1000U);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Each line feed needs a carriage return before it; a carriage return alone passes.
        ASSERT_TRUE(bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r')) << "at byte " << i;
        // The cast matters where char is signed: byte 0xe9 would be -23 and fail, while as 233 it
        // passes. Only a zero byte is refused.
        ASSERT_GT(static_cast<unsigned char>(bytes[i]), 0) << "at byte " << i;
    }
}

} // namespace
} // namespace melodra::gamakamhelp
