/*
 * Maps font sizes to the options of the font panel and records the writer's picks.
 */
#include "fontchoice.h"

#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::edittools {

int sizeOptionIndex(float size) {
    // The first five options rise by one point from 8, so size 11 gives index 3; 12.5 gives the
    // last index, 5.
    constexpr int kLargestOption = static_cast<int>(kFontSizeOptions.size()) - 1;
    if (size > 12) {
        return kLargestOption;
    }
    // Sizes below the smallest option show it, so some option is always selected.
    return std::clamp(static_cast<int>(roundHalfEven(size - 8)), 0, kLargestOption);
}

void FontChoice::open(EditorFont current) {
    remembered = current;
    picked = current;
}

// An index outside the list is ignored and the earlier pick stays.
void FontChoice::chooseFace(int faceIndex) {
    if (faceIndex >= 0 && faceIndex < static_cast<int>(kEditorFaces.size())) {
        picked.faceIndex = faceIndex;
    }
}

// Until an option is picked here, a size that is not in the list keeps its exact value, although
// the panel shows an option for it.
void FontChoice::chooseSizeOption(int option) {
    if (option >= 0 && option < static_cast<int>(kFontSizeOptions.size())) {
        picked.size = static_cast<float>(kFontSizeOptions[static_cast<std::size_t>(option)]);
    }
}

} // namespace melodra::edittools
