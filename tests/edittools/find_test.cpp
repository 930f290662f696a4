/*
 * Tests text search at two levels: findPosition, a plain function that counts positions from 1 and
 * returns 0 for no match, and Finder, which remembers where to go on. Finder takes the search text
 * from a prompt, selects the match through a search target and reports a failure as a message.
 * Editor selections count from 0, so a match at position 4 shows up as start 3. The match-case
 * setting and the search text live in FindSettings, which several finders can share.
 */
#include "melodra/edittools/find.h"
#include "support/fake_editor.h"
#include "support/fake_find_prompt.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::edittools {
namespace {

using testing::FakeEditor;
using testing::FakeFindPrompt;
using testing::FakeMessages;

// The start position itself is searched: from 4 finds the "sa" at 4, from 5 finds nothing. A start
// past the end or an empty needle gives 0. Ignoring case also covers bytes above 0x7F, but not by
// flipping 0x20 everywhere: 0xC0 matches 0xE0, while 0xD7 and 0xF7 differ by the same bit and must
// stay distinct.
TEST(FindPosition, SearchesFromAPositionWithOrWithoutCase) {
    struct Case {
        std::string text;
        std::string needle;
        int from;
        bool matchCase;
        int position;
    };
    const std::vector<Case> cases = {
        {"pa sa ri", "sa", 1, false, 4}, {"pa Sa sa", "sa", 1, false, 4},
        {"pa Sa sa", "sa", 1, true, 7},  {"pa sa ri", "sa", 5, false, 0},
        {"pa sa ri", "sa", 4, false, 4}, {"pa sa", "sa", 9, false, 0},
        {"sa", "", 1, false, 0},         {"\xC0\xE9", "\xE0\xC9", 1, false, 1},
        {"\xD7", "\xF7", 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findPosition(c.text, c.needle, c.from, c.matchCase), c.position)
            << c.text << " / " << c.needle << " from " << c.from;
    }
}

// The order of the members matters: target is built on editor and finder on settings, and members
// are initialized in the order they are declared.
struct FindFixture : ::testing::Test {
    FakeEditor editor{"pa sa ri sa"};
    EditorSearchTarget target{editor};
    FindSettings settings;
    Finder finder{settings, "MELODRA"};
    FakeFindPrompt prompt;
    FakeMessages messages;
};

TEST_F(FindFixture, FindAgainWrapsNearTheBeginningAfterTheLastMatch) {
    prompt.typed = {"SA"};
    finder.findAgain(target, prompt, messages); // nothing found yet: this is Find
    EXPECT_EQ(prompt.openings, 1);
    EXPECT_EQ(editor.start, 3);
    // The match at position 4 plus its length 2 gives 6, where Find Again continues.
    EXPECT_EQ(finder.findNext(), 6);

    finder.findAgain(target, prompt, messages);
    EXPECT_EQ(editor.start, 9);
    EXPECT_EQ(finder.findNext(), 12);

    finder.findAgain(target, prompt, messages); // after the last match: nothing happens
    EXPECT_EQ(editor.start, 9);
    EXPECT_EQ(editor.length, 2);
    // The failed search from 12 is silent and sets the next position to 2, so the following call
    // finds the first "sa" again without opening the prompt.
    EXPECT_EQ(finder.findNext(), 2);

    finder.findAgain(target, prompt, messages);
    EXPECT_EQ(editor.start, 3);
    EXPECT_EQ(prompt.openings, 1);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(FindFixture, FindStartsAtTheFirstCharacter) {
    editor.select(9, 2);
    prompt.typed = {"sa"};
    finder.find(target, prompt, messages);
    EXPECT_EQ(editor.start, 3);
    EXPECT_EQ(editor.length, 2);
}

TEST_F(FindFixture, MissingTextIsReportedAndCancelDoesNothing) {
    // The second, empty entry stands for a cancelled prompt: no message, and the selection and the
    // next position stay as they were.
    prompt.typed = {"ga", ""};
    finder.find(target, prompt, messages);
    ASSERT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(messages.entries[0].text, "Search string not found");
    EXPECT_EQ(messages.entries[0].title, std::optional<std::string>("MELODRA"));
    EXPECT_EQ(finder.findNext(), 2);

    editor.select(1, 1);
    finder.find(target, prompt, messages);
    EXPECT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(editor.start, 1);
    EXPECT_EQ(editor.length, 1);
    EXPECT_EQ(finder.findNext(), 2);
}

TEST_F(FindFixture, MatchCaseIsShared) {
    FakeEditor viewerText("Sa sa");
    EditorSearchTarget viewer(viewerText);
    Finder viewerFinder(settings, std::nullopt);
    // Set after both finders were built, yet it applies to them, so they must refer to the one
    // settings object. The viewer therefore skips "Sa" and selects the "sa" at 3.
    settings.findMatchCase = true;
    prompt.typed = {"sa"};
    viewerFinder.find(viewer, prompt, messages);
    EXPECT_EQ(viewerText.start, 3);
    EXPECT_EQ(finder.findNext(), 0); // each target keeps its own next position

    finder.findAgain(target, prompt, messages); // the editor's Find opens with the shared "sa"
    EXPECT_EQ(editor.start, 3);
}

} // namespace
} // namespace melodra::edittools
