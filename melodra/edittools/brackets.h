#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace melodra::edittools {

inline constexpr const char* kBracketsCheckTitle = "Melodra - Brackets check";

// What the bracket check has to say about a text, or nothing when every bracket pairs up in
// order. Parentheses inside square brackets are not checked. Lines end with "\n".
std::optional<std::string> bracketMessage(std::string_view text);

// Checks the selected text, or the whole text when nothing is selected, and shows the message.
// Gives 1 when a message was shown, 0 otherwise.
int CheckBrackets(const Editor& editor, Messages& messages);

} // namespace melodra::edittools
