#pragma once

#include "melodra/common/editor.h"

#include <string>
#include <string_view>

namespace melodra::edittools {

// The system clipboard's text, as Latin-1 bytes.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

// The clipboard commands of the Edit menu.
void CopySelection(const Editor& editor, Clipboard& clipboard);
void CopyAll(const Editor& editor, Clipboard& clipboard);
void CutSelection(Editor& editor, Clipboard& clipboard);
// Replaces the selection by the clipboard text and selects what was pasted.
void PasteClipboard(Editor& editor, const Clipboard& clipboard);
void DeleteSelection(Editor& editor);

// Selects the cursor's line with the carriage return that ends it.
void SelectLine(Editor& editor);

// Inserts text at the cursor (the selection's start; a selection stays as text after it) and
// puts the cursor right after the insertion.
void InsertAtCursor(Editor& editor, std::string_view insertion);

} // namespace melodra::edittools
