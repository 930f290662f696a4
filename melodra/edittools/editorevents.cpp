/*
 * Passes the editor's events on to the window around it through EditorHost and keeps no state of
 * its own.
 */
#include "editorevents.h"

#include "editcommands.h"

namespace melodra::edittools {

void EditorTextChanged(std::string_view text, EditorHost& host) {
    host.enablePlay();
    host.markBlocksOutOfDate();
    host.setHelpTopic(kEditingHelpTopic);
    host.setAlternativesButtonVisible(text.find('@') != std::string_view::npos);
}

void EditorKeyPressed(bool arrowKey, EditorHost& host) {
    host.clearNoteCount();
    // Other keys leave the marking to EditorTextChanged, which does it when the text changes.
    if (arrowKey) {
        host.markBlocksOutOfDate();
    }
}

void EditorClicked(EditorHost& host) {
    host.hideMelamPanels();
    host.setHelpTopic(kTypingHelpTopic);
}

void EditorMiddleButton(Editor& editor, EditorHost& host) {
    host.clearNoteCount();
    if (!host.playEnabled()) {
        return;
    }
    // SelectLine leaves a selection behind, so a second press on the same line goes on to play it.
    if (editor.selectionLength() == 0) {
        SelectLine(editor);
    } else {
        host.play();
    }
}

} // namespace melodra::edittools
