/*
 * Checks the editing commands by their effect on a fake editor: clipboard work, line selection and
 * the typing buttons. Test data gives the text, the selection start and the selection length
 * before and after a command, and expectState compares all three. Offsets count from 0, and a line
 * end "\r\n" takes two of them. The clipboard and typing tests keep one editor through several
 * steps, so their later expectations depend on the earlier ones.
 */
#include "melodra/edittools/editcommands.h"
#include "melodra/edittools/typing.h"
#include "support/fake_clipboard.h"
#include "support/fake_editor.h"
#include "support/fake_editor_host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::edittools {
namespace {

using testing::FakeClipboard;
using testing::FakeEditor;
using testing::FakeEditorHost;

struct EditorState {
    std::string text;
    int start;
    int length;
};

FakeEditor editorWith(const EditorState& state) {
    FakeEditor editor(state.text);
    editor.select(state.start, state.length);
    return editor;
}

// The label is printed with a failure. Without it a failed case could not be told from the others,
// since they all report the same lines in this helper.
void expectState(const FakeEditor& editor, const EditorState& state, const std::string& label) {
    EXPECT_EQ(editor.content, state.text) << label;
    EXPECT_EQ(editor.start, state.start) << label;
    EXPECT_EQ(editor.length, state.length) << label;
}

// The selection afterwards starts where the old one did and has the length of the pasted text, so
// "\r\npa" gives 4. An empty clipboard still replaces the selection: " ri" disappears and a bare
// cursor is left at 2.
TEST(PasteClipboard, ReplacesTheSelectionAndSelectsThePastedText) {
    struct Case {
        EditorState before;
        std::string clipboard;
        EditorState after;
    };
    const std::vector<Case> cases = {
        {{"sa ri ga", 0, 5}, "ma", {"ma ga", 0, 2}},
        {{"sa ri ga", 0, 8}, "pa", {"pa", 0, 2}},
        {{"sa ga", 2, 0}, " ri", {"sa ri ga", 2, 3}},
        {{"sa ga", 5, 0}, "\r\npa", {"sa ga\r\npa", 5, 4}},
        {{"sa ri ga", 2, 3}, "", {"sa ga", 2, 0}},
    };
    for (const Case& c : cases) {
        FakeEditor editor = editorWith(c.before);
        FakeClipboard clipboard;
        clipboard.content = c.clipboard;
        PasteClipboard(editor, clipboard);
        expectState(editor, c.after, c.before.text + " <- " + c.clipboard);
    }
}

// Copy and Cut differ on an empty selection: Copy leaves the clipboard alone, while Cut overwrites
// it with an empty string.
TEST(ClipboardCommands, CopyCutAndDelete) {
    FakeClipboard clipboard;
    FakeEditor editor = editorWith({"sa ri ga", 3, 2});
    CopySelection(editor, clipboard);
    EXPECT_EQ(clipboard.content, "ri");

    editor.select(1, 0);
    CopySelection(editor, clipboard);
    EXPECT_EQ(clipboard.setCount, 1); // nothing selected: the clipboard keeps "ri"

    CopyAll(editor, clipboard);
    EXPECT_EQ(clipboard.content, "sa ri ga");

    CutSelection(editor, clipboard);
    EXPECT_EQ(clipboard.content, ""); // an empty selection is cut too
    // Counts writes to the editor's text. Neither the copies nor the empty cut may cause one.
    EXPECT_EQ(editor.setTextCount, 0);

    editor.select(2, 3);
    CutSelection(editor, clipboard);
    EXPECT_EQ(clipboard.content, " ri");
    expectState(editor, {"sa ga", 2, 0}, "cut");

    editor.select(0, 3);
    DeleteSelection(editor);
    expectState(editor, {"ga", 0, 0}, "delete");
}

// The selection takes in the '\r' but not the '\n'. In the second line, "ga ma\r" starts at 7 and
// has length 6, and a cursor at 12, just before the '\r', still belongs to it. The last line has
// no '\r', so "pa" gives 14 and 2, even with the cursor at the very end.
TEST(SelectLine, SelectsTheLineWithItsCarriageReturn) {
    const std::string text = "sa ri\r\nga ma\r\npa";
    struct Case {
        int cursor;
        int start;
        int length;
    };
    const std::vector<Case> cases = {
        {0, 0, 6}, {2, 0, 6}, {5, 0, 6}, {7, 7, 6}, {12, 7, 6}, {14, 14, 2}, {16, 14, 2},
    };
    for (const Case& c : cases) {
        FakeEditor editor = editorWith({text, c.cursor, 0});
        SelectLine(editor);
        expectState(editor, {text, c.start, c.length}, "cursor " + std::to_string(c.cursor));
    }
    // An existing selection does not limit the result: starting from "ri" the whole text is
    // selected.
    FakeEditor oneLine = editorWith({"sa ri ga", 3, 2});
    SelectLine(oneLine);
    expectState(oneLine, {"sa ri ga", 0, 8}, "one line");
}

TEST(TypingButtons, InsertAtTheCursorAndMoveItPastTheInsertion) {
    FakeEditorHost host;
    FakeEditor editor = editorWith({"pa", 2, 0});
    // A swara after other text gets a space before it: "pa" with the cursor at 2 becomes "pa sa",
    // and the cursor moves by three to 5. The symbol and the duration below go in without one.
    TypeSwara(editor, host, "sa");
    expectState(editor, {"pa sa", 5, 0}, "sa after pa");
    EXPECT_EQ(host.topic, kTypingHelpTopic);

    editor.select(0, 0);
    TypeSymbol(editor, host, "(");
    expectState(editor, {"(pa sa", 1, 0}, "symbol");

    // Reset so that the check after TypeDuration can't be met by a topic left from before. That
    // call gets no host and must leave the topic at 0.
    host.topic = 0;
    TypeDuration(editor, 0);
    expectState(editor, {"(;pa sa", 2, 0}, "duration");
    EXPECT_EQ(host.topic, 0);

    editor.select(3, 2); // a selection stays in the text, after the insertion
    TypeSwara(editor, host, "Ga");
    expectState(editor, {"(;p Gaa sa", 6, 0}, "over a selection");
}

} // namespace
} // namespace melodra::edittools
