/*
 * Drives the editor's event handlers directly and reads their effects from a fake host, which
 * records the help topic, the Play state and how often the window was asked to do something. The
 * counters add up over a test, so each expected number includes the earlier calls.
 */
#include "melodra/edittools/editorevents.h"
#include "support/fake_editor.h"
#include "support/fake_editor_host.h"

#include <gtest/gtest.h>

namespace melodra::edittools {
namespace {

using testing::FakeEditor;
using testing::FakeEditorHost;

// The alternatives follow the text passed in: they show while it holds an '@' and hide again once
// it is gone.
TEST(EditorTextChanged, EnablesPlayAndFollowsTheAtSign) {
    FakeEditorHost host;
    EditorTextChanged("sa @ri", host);
    EXPECT_TRUE(host.playOn);
    EXPECT_EQ(host.blocksOutOfDate, 1);
    EXPECT_EQ(host.topic, kEditingHelpTopic);
    EXPECT_TRUE(host.alternativesVisible);

    EditorTextChanged("sa ri", host);
    EXPECT_FALSE(host.alternativesVisible);
}

TEST(EditorKeysAndClicks, ClearTheCountAndChooseTheHelpTopic) {
    FakeEditorHost host;
    // The flag decides whether the blocks are marked out of date; the note count is cleared with
    // either value.
    EditorKeyPressed(false, host);
    EXPECT_EQ(host.noteCountClears, 1);
    EXPECT_EQ(host.blocksOutOfDate, 0);
    EditorKeyPressed(true, host);
    EXPECT_EQ(host.noteCountClears, 2);
    EXPECT_EQ(host.blocksOutOfDate, 1);

    EditorClicked(host);
    EXPECT_EQ(host.melamPanelHides, 1);
    EXPECT_EQ(host.topic, kTypingHelpTopic);
}

TEST(EditorMiddleButton, SelectsTheLineOrPlaysTheSelection) {
    FakeEditorHost host;
    FakeEditor editor("sa ri\r\nga ma");
    editor.select(9, 0);
    EditorMiddleButton(editor, host); // Play is disabled: nothing but the count
    EXPECT_EQ(editor.length, 0);
    EXPECT_EQ(host.noteCountClears, 1);

    host.playOn = true;
    EditorMiddleButton(editor, host);
    // The cursor at 9 lies in "ga ma", which starts at 7 after "sa ri\r\n". With this line now
    // selected, the next click plays instead.
    EXPECT_EQ(editor.start, 7);
    EXPECT_EQ(editor.length, 5);
    EXPECT_EQ(host.plays, 0);

    EditorMiddleButton(editor, host);
    EXPECT_EQ(host.plays, 1);
    EXPECT_EQ(host.noteCountClears, 3);
}

} // namespace
} // namespace melodra::edittools
