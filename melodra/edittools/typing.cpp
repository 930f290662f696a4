/*
 * Types the captions of the on-screen buttons into the editor through InsertAtCursor, so selected
 * text is kept.
 */
#include "typing.h"

#include "editcommands.h"

#include <string>

namespace melodra::edittools {

void TypeSwara(Editor& editor, EditorHost& host, std::string_view caption) {
    InsertAtCursor(editor, " " + std::string(caption));
    host.setHelpTopic(kTypingHelpTopic);
}

void TypeSymbol(Editor& editor, EditorHost& host, std::string_view caption) {
    InsertAtCursor(editor, caption);
    host.setHelpTopic(kTypingHelpTopic);
}

void TypeDuration(Editor& editor, int index) {
    // at() throws for an index outside 0..2; a negative one becomes huge in the cast.
    InsertAtCursor(editor, kDurationMarks.at(static_cast<std::size_t>(index)));
}

} // namespace melodra::edittools
