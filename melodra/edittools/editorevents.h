#pragma once

#include "melodra/common/editor.h"

#include <string_view>

namespace melodra::edittools {

// Help topics that the editing tools choose for F1.
inline constexpr int kTempoHelpTopic = 7;
inline constexpr int kTypingHelpTopic = 15;
inline constexpr int kEditingHelpTopic = 16;

// What the editor's events change in the main window around it.
class EditorHost {
  public:
    virtual ~EditorHost() = default;
    virtual bool playEnabled() const = 0;
    virtual void enablePlay() = 0;
    // Starts playing as the Play button does.
    virtual void play() = 0;
    // The compiled blocks no longer match the text.
    virtual void markBlocksOutOfDate() = 0;
    // The topic F1 opens.
    virtual void setHelpTopic(int topic) = 0;
    virtual void setAlternativesButtonVisible(bool visible) = 0;
    virtual void clearNoteCount() = 0;
    virtual void hideMelamPanels() = 0;
};

// Every change of the editor text, typed or set by a command (the document marks itself
// modified).
void EditorTextChanged(std::string_view text, EditorHost& host);
// A key pressed in the editor; arrow keys move away from the blocks the player knows.
void EditorKeyPressed(bool arrowKey, EditorHost& host);
void EditorClicked(EditorHost& host);
// With no selection the middle button selects the line, with one it plays it.
void EditorMiddleButton(Editor& editor, EditorHost& host);

} // namespace melodra::edittools
