#pragma once

#include "melodra/common/editor.h"

#include <string>

namespace melodra::edittools {

// The editor text cut at the selection: what stands before it, the selected text, what follows.
struct SelectionParts {
    std::string before;
    std::string selected;
    std::string after;
    int start() const { return static_cast<int>(before.size()); }
    std::string joined(const std::string& middle) const { return before + middle + after; }
};

SelectionParts selectionParts(const Editor& editor);

// The selection, or the whole text when nothing is selected.
SelectionParts selectionOrWholeText(const Editor& editor);

} // namespace melodra::edittools
