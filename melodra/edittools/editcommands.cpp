/*
 * Changes the editor text through its selection and exchanges text with the clipboard. Cutting,
 * pasting and deleting go through replaceSelection, which rebuilds the whole text around the
 * selected part, while InsertAtCursor adds text and keeps that part. Both set the text first and
 * the selection second, because the new positions count in the new text.
 */
#include "editcommands.h"

#include "selection.h"

namespace melodra::edittools {

namespace {

// Puts middle in place of the selection; a change that changes nothing is not made, so it does
// not count as an edit.
void replaceSelection(Editor& editor, const std::string& middle) {
    SelectionParts parts = selectionParts(editor);
    // Deleting with nothing selected also ends here, as both strings are empty.
    if (parts.selected == middle) {
        return;
    }
    editor.setText(parts.joined(middle));
    editor.select(parts.start(), static_cast<int>(middle.size()));
}

} // namespace

void CopySelection(const Editor& editor, Clipboard& clipboard) {
    std::string selected = selectionParts(editor).selected;
    if (!selected.empty()) {
        clipboard.setText(selected);
    }
}

void CopyAll(const Editor& editor, Clipboard& clipboard) {
    clipboard.setText(editor.text());
}

void CutSelection(Editor& editor, Clipboard& clipboard) {
    // The copy has to come before the deletion, which takes the selected text out of the editor.
    clipboard.setText(selectionParts(editor).selected);
    DeleteSelection(editor);
}

void PasteClipboard(Editor& editor, const Clipboard& clipboard) {
    replaceSelection(editor, clipboard.text());
}

void DeleteSelection(Editor& editor) {
    replaceSelection(editor, {});
}

void SelectLine(Editor& editor) {
    std::string text = editor.text();
    std::size_t cursor = selectionParts(editor).before.size();
    std::size_t lineStart = 0;
    // At cursor 0, cursor - 1 would wrap around to a huge position and the search would run over
    // the whole text.
    if (cursor > 0) {
        std::size_t previousEnd = text.rfind('\n', cursor - 1);
        lineStart = previousEnd == std::string::npos ? 0 : previousEnd + 1;
    }
    // In "ab\r\ncd\r\n" with the cursor at 5, the line starts at 4 and ends at 7, so "cd\r" is
    // selected without its line feed.
    std::size_t lineEnd = text.find('\r', cursor);
    lineEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    editor.select(static_cast<int>(lineStart), static_cast<int>(lineEnd - lineStart));
}

void InsertAtCursor(Editor& editor, std::string_view insertion) {
    SelectionParts parts = selectionParts(editor);
    editor.setText(parts.before + std::string(insertion) + parts.selected + parts.after);
    editor.select(parts.start() + static_cast<int>(insertion.size()), 0);
}

} // namespace melodra::edittools
