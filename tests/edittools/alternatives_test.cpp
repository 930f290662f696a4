/*
 * Exercises the editor commands for alternatives, where "@first@ [second]" marks two versions of a
 * passage. The checking and splitting functions are called on plain strings, the commands through
 * a fake editor and fake messages that record what was written and asked. AlterShow and
 * ExchangeAlternatives fill a RestoreCopy with the old text and selection, and AltRestore needs
 * that same copy to undo them. Refused commands are held to leaving the text unwritten, not merely
 * equal.
 */
#include "melodra/edittools/alternatives.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::edittools {
namespace {

using testing::FakeEditor;
using testing::FakeMessages;
using Texts = std::vector<std::string>;

// The refusal cases use it as the editor's starting state, the question cases as the selection
// expected afterwards.
struct Selected {
    std::string text;
    int start;
    int length;
};

TEST(ChkAltStr, ReasonsAndTheirMessages) {
    struct Case {
        std::string text;
        std::string result;
        Texts messages;
    };
    // Two kinds of outcome: unbalanced marks come back as a reason with no message, and several
    // reasons are joined without a separator. Marks in the wrong order give "-1" or "-2" and post
    // their message at once.
    const std::vector<Case> cases = {
        {"@sa ri@ [ga ma]", "OK", {}},
        {"sa ri ga", "No '@' ", {}},
        {"@sa ri@ ga @ma", "Odd number of '@'", {}},
        {"@sa@ [ri ga", "Unmatched '[' and ']'", {}},
        {"@sa@ [ri ga @ma", "Odd number of '@'Unmatched '[' and ']'", {}},
        {"[ri] @sa@", "-1", {" '[' has come without pair of '@' before"}},
        {"@sa [ri]@", "-1", {" '[' has come without pair of '@' before"}},
        {"@sa@ ri] [ga]", "-2", {" ']' found  without '[' before"}},
        {"@sa@ [[ri]]", "-2", {" ']' found  without '[' before"}},
    };
    for (const Case& c : cases) {
        FakeMessages messages;
        EXPECT_EQ(chkAltStr(c.text, messages), c.result) << c.text;
        EXPECT_EQ(messages.texts(), c.messages) << c.text;
    }
}

TEST(SplitAlter, FirstGroupIntoTwoVersions) {
    std::string text = "pa @sa ri@ [ga ma] @da@ [ni]";
    std::string first;
    std::string second;
    // The group's marks become '#' in both versions and in text itself, while the second group
    // keeps its '@' and brackets. Each version drops the other alternative but not the spaces
    // around it, hence the double space in "ri#  @da@".
    ASSERT_EQ(splitAlter(text, first, second), 1);
    EXPECT_EQ(first, "pa #sa ri#  @da@ [ni]");
    EXPECT_EQ(second, "pa  #ga ma# @da@ [ni]");
    EXPECT_EQ(text, "pa #sa ri# #ga ma# @da@ [ni]");

    std::string plain = "sa [ri] ga";
    // Without a group the result is 0 and the text stays as it was.
    EXPECT_EQ(splitAlter(plain, first, second), 0);
    EXPECT_EQ(plain, "sa [ri] ga");
}

TEST(AlterShow, OneGroupGivesTwoLabelledVersionsThenTheRest) {
    FakeEditor editor("pa @sa ri@ [ga ma] da");
    // The 15 characters from 3 are exactly "@sa ri@ [ga ma]". What stands before them stays in
    // front of the first label, and what follows them goes under [Rest].
    editor.select(3, 15);
    FakeMessages messages;
    std::string restoreText;
    RestoreCopy restore{restoreText};
    AlterShow(editor, messages, restore);
    EXPECT_EQ(editor.content, "pa \r\n[Alt 1]\r\n#sa ri# \r\n[Alt 2]\r\n #ga ma#\r\n[Rest]\r\n da");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(restore.restoreText, "pa @sa ri@ [ga ma] da");
    EXPECT_EQ(restore.restoreSelStart, 3);
    EXPECT_EQ(restore.restoreSelLength, 15);

    // Undoing brings back the selection as well as the text.
    AltRestore(editor, messages, restore);
    EXPECT_EQ(editor.content, "pa @sa ri@ [ga ma] da");
    EXPECT_EQ(editor.start, 3);
    EXPECT_EQ(editor.length, 15);
}

TEST(AlterShow, TwoGroupsGiveFourVersionsInOrder) {
    FakeEditor editor("@sa@ [ri] @ga@ [ma] @pa@ [da]");
    // The first 19 characters cover two groups, so the third goes under [Rest] with its marks
    // untouched.
    editor.select(0, 19);
    FakeMessages messages;
    std::string restoreText;
    RestoreCopy restore{restoreText};
    AlterShow(editor, messages, restore);
    // Two groups of two give 2 * 2 = 4 versions, and the later group changes fastest: sa ga, sa
    // ma, ri ga, ri ma.
    EXPECT_EQ(editor.content, "\r\n[Alt 1]\r\n#sa#  #ga# "
                              "\r\n[Alt 2]\r\n#sa#   #ma#"
                              "\r\n[Alt 3]\r\n #ri# #ga# "
                              "\r\n[Alt 4]\r\n #ri#  #ma#"
                              "\r\n[Rest]\r\n @pa@ [da]");
}

TEST(AlterShow, Refusals) {
    struct Case {
        Selected selection;
        Texts messages;
    };
    // The first selection is refused although its 7 characters hold a complete group. For
    // misplaced brackets the code "-1" or "-2" is shown as a second message after the explanation.
    // The last text has paired '@' marks and so gets past the mark check, but has no bracket to
    // split off.
    const std::vector<Case> cases = {
        {{"pa @s@ [r] da", 3, 7}, {"Choose some notation with @ @ and [  ] showing alternatives"}},
        {{"[ri] @sa@ ga", 0, 12}, {" '[' has come without pair of '@' before", "-1"}},
        {{"@sa@ ri] [ga]", 0, 13}, {" ']' found  without '[' before", "-2"}},
        {{"@sa ri ga ma", 0, 12}, {"Odd number of '@'"}},
        {{"sa ri ga ma", 0, 11}, {"No '@' "}},
        {{"@sa ri@ ga ma", 0, 13}, {"No alternatives to split"}},
    };
    for (const Case& c : cases) {
        FakeEditor editor(c.selection.text);
        editor.select(c.selection.start, c.selection.length);
        FakeMessages messages;
        std::string restoreText;
        RestoreCopy restore{restoreText};
        AlterShow(editor, messages, restore);
        EXPECT_EQ(messages.texts(), c.messages) << c.selection.text;
        EXPECT_EQ(editor.content, c.selection.text);
        // Equal content alone would not reveal that the same text had been written back.
        EXPECT_EQ(editor.setTextCount, 0);
    }
}

TEST(ExchangeAlternatives, OneGroupIsExchangedWithoutAsking) {
    // Nothing is selected, so the command takes the whole text and leaves its 9 characters
    // selected.
    FakeEditor editor("@sa@ [ri]");
    FakeMessages messages;
    std::string restoreText;
    RestoreCopy restore{restoreText};
    ExchangeAlternatives(editor, messages, restore);
    EXPECT_EQ(editor.content, "@ri@ [sa]");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(editor.start, 0);
    EXPECT_EQ(editor.length, 9);

    AltRestore(editor, messages, restore);
    EXPECT_EQ(editor.content, "@sa@ [ri]");
}

TEST(ExchangeAlternatives, ExchangesInsideTheSelectionOnly) {
    FakeEditor editor("@pa@ [da] @sa ri@ [ga ma] ni");
    // The group starts at 10, after "@pa@ [da] ". The exchange keeps its length of 15, so the same
    // selection still fits, and the group in front is not touched.
    editor.select(10, 15);
    FakeMessages messages;
    std::string restoreText;
    RestoreCopy restore{restoreText};
    ExchangeAlternatives(editor, messages, restore);
    EXPECT_EQ(editor.content, "@pa@ [da] @ga ma@ [sa ri] ni");
    EXPECT_EQ(editor.start, 10);
    EXPECT_EQ(editor.length, 15);
    EXPECT_EQ(restore.restoreText, "@pa@ [da] @sa ri@ [ga ma] ni");
    EXPECT_EQ(restore.restoreSelStart, 10);
    EXPECT_EQ(restore.restoreSelLength, 15);
}

TEST(ExchangeAlternatives, OneGroupWithDifferentNoteCountsIsRefused) {
    // Two notes stand against one. With a single group this is refused outright, unlike the case
    // of several groups below, where the user's answer decides.
    FakeEditor editor("@sa ri@ [ga]");
    FakeMessages messages;
    std::string restoreText;
    RestoreCopy restore{restoreText};
    ExchangeAlternatives(editor, messages, restore);
    EXPECT_EQ(editor.content, "@sa ri@ [ga]");
    EXPECT_EQ(editor.setTextCount, 0);
    EXPECT_EQ(messages.texts(), Texts{"The note counts of the notation to be exchanged are not "
                                      "equal. No exchange is made"});
}

TEST(ExchangeAlternatives, SeveralGroupsAreAskedAboutOneByOne) {
    const std::string text = "@sa@ [ri] @ga ma@ [pa]";
    struct Case {
        std::vector<Answer> answers;
        std::string result;
        int questions;
        Selected selection; // text unused
    };
    // The first group is at 0 with length 9, the second at 10 with length 12, and the text is 22
    // long. A finished run selects the whole text; Cancel leaves the group being asked about
    // selected and keeps exchanges already accepted. The second group is exchanged on Yes although
    // its note counts are 2 and 1.
    const std::vector<Case> cases = {
        {{Answer::Yes, Answer::Yes}, "@ri@ [sa] @pa@ [ga ma]", 2, {"", 0, 22}},
        {{Answer::Yes, Answer::No}, "@ri@ [sa] @ga ma@ [pa]", 2, {"", 0, 22}},
        {{Answer::No, Answer::Yes}, "@sa@ [ri] @pa@ [ga ma]", 2, {"", 0, 22}},
        {{Answer::Cancel}, text, 1, {"", 0, 9}},
        {{Answer::Yes, Answer::Cancel}, "@ri@ [sa] @ga ma@ [pa]", 2, {"", 10, 12}},
    };
    for (const Case& c : cases) {
        FakeEditor editor(text);
        FakeMessages messages;
        messages.answers.assign(c.answers.begin(), c.answers.end());
        std::string restoreText;
        RestoreCopy restore{restoreText};
        ExchangeAlternatives(editor, messages, restore);
        EXPECT_EQ(editor.content, c.result);
        // Cancel has to end the questions, so cancelling at the first group gives one entry, not
        // two.
        ASSERT_EQ(messages.entries.size(), static_cast<std::size_t>(c.questions));
        for (const auto& entry : messages.entries) {
            EXPECT_EQ(entry.text, "Exchange alternatives?");
            EXPECT_EQ(entry.buttons, Buttons::YesNoCancel);
        }
        EXPECT_EQ(editor.start, c.selection.start);
        EXPECT_EQ(editor.length, c.selection.length);
    }
}

TEST(ExchangeAndRemoveSecond, RefuseTargetsWithoutMarks) {
    // The plus signs turn the lambdas into plain function pointers of one type; without them the
    // list would hold two different types and the loop could not deduce its element.
    for (auto command : {+[](Editor&e, Messages&m) {
                             std::string restoreText;
                             RestoreCopy restore{restoreText};
                             ExchangeAlternatives(e, m, restore);
                         },
                         +[](Editor&e, Messages&m) { RemoveSecond(e, m); }}) {
        struct Case {
            std::string text;
            Texts messages;
        };
        // Empty text is passed over in silence, with neither a message nor a write.
        for (const Case& c : std::vector<Case>{{"sa [ri] ga", {"No @ in the string"}},
                                               {"@sa@ ri", {"No [ in the string"}},
                                               {"", {}}}) {
            FakeEditor editor(c.text);
            FakeMessages messages;
            command(editor, messages);
            EXPECT_EQ(messages.texts(), c.messages) << c.text;
            EXPECT_EQ(editor.setTextCount, 0);
        }
    }
}

TEST(RemoveSecond, KeepsTheFirstAlternatives) {
    // The second group has no space before its bracket, which is accepted. The space in front of
    // the first bracket goes with it, so single spaces remain.
    FakeEditor editor("pa @sa ri@ [ga ma] da @ni@[Sa]");
    FakeMessages messages;
    RemoveSecond(editor, messages);
    EXPECT_EQ(editor.content, "pa sa ri da ni");
    EXPECT_TRUE(messages.entries.empty());
}

TEST(RemoveSecond, SelectionShrinksByWhatWasRemoved) {
    FakeEditor editor("pa @sa ri@ [ga ma] da");
    // The selection of 18 reaches to the end of the text. Two '@' marks and the 8 characters of "
    // [ga ma]" are removed, which leaves 18 - 10 = 8.
    editor.select(3, 18);
    FakeMessages messages;
    RemoveSecond(editor, messages);
    EXPECT_EQ(editor.content, "pa sa ri da");
    EXPECT_EQ(editor.start, 3);
    EXPECT_EQ(editor.length, 8);
}

TEST(RemoveSecond, RefusesMisplacedOrUnequalParts) {
    const std::string lengths = "Error- there is difference in the note length in @-@ and [ ] "
                                "segments.\n@sa ri@ = 2  [ga] = 1\n May be a mistake in .gkd file "
                                "or you might have edited the generated file";
    struct Case {
        std::string text;
        std::string message;
    };
    // A stray character is refused on either side of the gap, and so is a gap of three spaces. In
    // the last case the first group is sound, but the unequal second one stops the whole command,
    // so the first keeps its marks too.
    const std::vector<Case> cases = {
        {"pa @sa ri@ x[ga ma] da",
         "There are some characters between the @ pair string and [ ] enclosed string. Exiting "
         "without removing second alteratives"},
        {"pa @sa ri@x [ga ma] da",
         "There are some characters between the @ pair string and [ ] enclosed string. Exiting "
         "without removing second alteratives"},
        {"pa @sa ri@   [ga ma] da",
         "The next left bracket is far removed from the '@' enclosed notation. Perhaps there was "
         "an error. Not performing second alternative removal"},
        {"pa @sa ri@ [ga] da", lengths},
        {"@pa@ [da] @sa ri@ [ga] da", lengths},
    };
    for (const Case& c : cases) {
        FakeEditor editor(c.text);
        FakeMessages messages;
        RemoveSecond(editor, messages);
        EXPECT_EQ(messages.texts(), Texts{c.message}) << c.text;
        EXPECT_EQ(editor.content, c.text);
        EXPECT_EQ(editor.setTextCount, 0);
    }
}

TEST(RemSecond, TwoSpacesInTheGapAreAccepted) {
    FakeMessages messages;
    // Two spaces are the widest gap accepted here, against the three refused above. A lone '@'
    // with no bracket after it returns the text unchanged and without a message.
    EXPECT_EQ(RemSecond("@sa@  [ri] ga", messages), "sa ga");
    EXPECT_EQ(RemSecond("sa [ri] @ga", messages), "sa [ri] @ga");
    EXPECT_TRUE(messages.entries.empty());
}

TEST(AltRestore, WithoutAnExchangeSaysSo) {
    FakeEditor editor("@sa@ [ri]");
    FakeMessages messages;
    std::string empty;
    // An empty saved text stands for "nothing to undo", so the editor must not be overwritten with
    // it.
    AltRestore(editor, messages, RestoreCopy{empty});
    EXPECT_EQ(messages.texts(), Texts{"No exchanges were made"});
    EXPECT_EQ(editor.setTextCount, 0);
}

} // namespace
} // namespace melodra::edittools
