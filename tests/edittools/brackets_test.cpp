/*
 * Pins down the wording and the counting rules of the bracket check. Three tests call
 * bracketMessage on plain strings, where nullopt means there is nothing to report. The last one
 * runs CheckBrackets on a fake editor and reads the outcome from its return value and the recorded
 * messages. Reports are compared whole, so one changed space or newline fails a test.
 */
#include "melodra/edittools/brackets.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace melodra::edittools {
namespace {

const std::string kBalance = "For correct note count balance the brackets ";
const std::string kRoundOrder = " : a right bracket ')' comes before a left '('";
const std::string kSquareOrder = " : a right square bracket ]' comes before a left '[' ";

// A report lists the excess lines, then the order note, then the advice. The note's line stays
// when it is empty, which is why "((sa [ri" gives two newlines before kBalance.
TEST(BracketMessage, ExcessLinesThenOrderNotes) {
    EXPECT_EQ(bracketMessage("(sa))"),
              "Right Bracket ')' excess by  1\n" + kRoundOrder + "\n" + kBalance);
    EXPECT_EQ(bracketMessage("((sa [ri"),
              "Left Bracket '(' excess by  2\nLeft Square Bracket '[' excess by  1\n\n" + kBalance);
    EXPECT_EQ(bracketMessage("sa] {t20 {"), "Right Square Bracket ']' excess by  1\n"
                                            "Left Curly Bracket '{' excess by  2\n" +
                                                kSquareOrder + "\n" + kBalance);
    EXPECT_EQ(bracketMessage("sa}"), "Right Curly Bracket '}' excess by 1\n\n" + kBalance);
}

// Equal counts are not enough: ")sa(" has one of each but opens with the right bracket, so the
// order note is still returned, without the balance advice.
TEST(BracketMessage, BalancedLevelsWithWrongOrder) {
    EXPECT_EQ(bracketMessage(")sa("), "Brackets match " + kRoundOrder);
    EXPECT_EQ(bracketMessage("]sa["), "Brackets match " + kSquareOrder);
}

// The '(' in "[ri (ga]" would be one in excess if it were counted. A curly bracket in the same
// place does count, as "[{] sa" shows.
TEST(BracketMessage, ParenthesesInsideSquareBracketsAreIgnored) {
    EXPECT_EQ(bracketMessage("sa [ri (ga] ma"), std::nullopt);
    EXPECT_EQ(bracketMessage("[)] (sa) {t16}"), std::nullopt);
    EXPECT_NE(bracketMessage("[{] sa"), std::nullopt);
}

TEST(CheckBrackets, ChecksTheSelectionOrElseTheWholeText) {
    testing::FakeEditor editor("(sa ri) (ga");
    testing::FakeMessages messages;
    // Seven characters cover "(sa ri)", which balances, so the open "(ga" after it goes unnoticed
    // until the selection is empty.
    editor.select(0, 7);
    EXPECT_EQ(CheckBrackets(editor, messages), 0);
    EXPECT_TRUE(messages.entries.empty());

    editor.select(0, 0);
    EXPECT_EQ(CheckBrackets(editor, messages), 1);
    ASSERT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(messages.entries[0].title, std::optional<std::string>(kBracketsCheckTitle));
    EXPECT_EQ(messages.entries[0].text, "Left Bracket '(' excess by  1\n\n" + kBalance);

    testing::FakeEditor empty;
    EXPECT_EQ(CheckBrackets(empty, messages), 0);
    EXPECT_EQ(messages.entries.size(), 1U);
}

} // namespace
} // namespace melodra::edittools
