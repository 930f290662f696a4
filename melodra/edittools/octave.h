#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace melodra::edittools {

// The swaras of a text one octave higher or lower, by the letter case that marks the octave;
// nothing when the writer cancels the question about a passage in two octaves. Only letter
// cases change, so the length and every position stay the same.
std::optional<std::string> octaveHigher(std::string_view text, Messages& messages);
std::optional<std::string> octaveLower(std::string_view text, Messages& messages);

// The Edit menu commands: convert the selection, keeping it over the same characters.
void ConvertOctaveHigher(Editor& editor, Messages& messages);
void ConvertOctaveLower(Editor& editor, Messages& messages);

} // namespace melodra::edittools
