/*
 * Cuts the editor text at the selection into parts that, joined in order, give the text again.
 */
#include "selection.h"

#include <algorithm>

namespace melodra::edittools {

SelectionParts selectionParts(const Editor& editor) {
    std::string text = editor.text();
    // Out-of-range values are clamped: in a text of 5, start 9 and length 3 become 5 and 0.
    std::size_t start =
        std::min(static_cast<std::size_t>(std::max(editor.selectionStart(), 0)), text.size());
    std::size_t length = std::min(static_cast<std::size_t>(std::max(editor.selectionLength(), 0)),
                                  text.size() - start);
    return {text.substr(0, start), text.substr(start, length), text.substr(start + length)};
}

SelectionParts selectionOrWholeText(const Editor& editor) {
    if (editor.selectionLength() > 0) {
        return selectionParts(editor);
    }
    // With empty outer parts, joined() replaces the whole text.
    return {{}, editor.text(), {}};
}

} // namespace melodra::edittools
