/*
 * Tests the three rules that a check rests on, each with a table of inputs and results: splitting
 * an entry at its # signs, weighing its brackets, and counting the note units of a string.
 */
#include "ornalint/gkdrules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::ornalint {
namespace {

TEST(GetGmkSTr, SplitsAtEveryHash) {
    struct Case {
        std::string line;
        int n;
        std::vector<std::string> fields;
    };
    // The count is the number of # signs, and field 0 is the text before the first one, so there
    // is one field more than the count.
    const std::vector<Case> cases = {
        {"sa1#sa#ri", 2, {"sa1", "sa", "ri"}},
        {"no strings", 0, {"no strings"}},
        {"", 0, {""}},
        {"a#", 1, {"a", ""}},
        {"#b##", 3, {"", "b", "", ""}},
    };
    // One object serves all cases on purpose: the first leaves "sa" in field 1, and "a#" must
    // later find that field empty.
    GmkFields fields;
    for (const Case& c : cases) {
        EXPECT_EQ(fields.getGmkSTr(c.line), c.n) << c.line;
        for (std::size_t k = 0; k < c.fields.size(); ++k) {
            EXPECT_EQ(fields.field(k), c.fields[k]) << c.line << " field " << k;
        }
    }
}

TEST(ChkBracket, GivesTheSurplusOrTheOrderFlag) {
    struct Case {
        std::string text;
        int result;
    };
    // The result is opening minus closing brackets. When that is 0 but a closing bracket came too
    // early, as in ")sa(", it is 100; "sa))(" is also out of order but gives its surplus of -1.
    const std::vector<Case> cases = {
        {"", 0},       {"sa (ri ga) ma", 0}, {"(sa", 1},      {"((sa", 2},
        {"sa)", -1},   {")sa(", 100},        {"(sa))(", 100}, {"))((", 100},
        {"sa))(", -1}, {"[(] sa", 1}, // square brackets do not hide parentheses here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chkBracket(c.text), c.result) << c.text;
    }
    EXPECT_EQ(chkBracket(std::string(70000, '(')), 70000) << "no 16-bit wrap to balanced";
}

TEST(ChkDur, CountsNoteUnitsWithoutInTextChanges) {
    struct Case {
        std::string text;
        float units;
    };
    // Each pair of parentheses halves what is inside: "(ga,)" is (1 + 1) / 2 = 1, and "((sa))." is
    // 1/4 plus 1/2 for the dot, 0.75. Text in square brackets and tempo marks such as t20 add
    // nothing.
    const std::vector<Case> cases = {
        {"sa", 1},   {"saa", 2},    {"(sa ri)", 1}, {"sa.", 1.5F},      {";", 2},
        {"Ri", 1},   {"ra", 0},     {"", 0},        {"[ri] sa", 1},     {"{t16}sa", 1},
        {"{sa}", 1}, {"t20 sa", 1}, {"(ga,)", 1},   {"((sa)).", 0.75F},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(chkDur(c.text), c.units) << c.text;
    }
}

} // namespace
} // namespace melodra::ornalint
