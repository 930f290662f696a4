#pragma once

#include <optional>
#include <string_view>

namespace melodra::edittools {

// The help topic of a control, panel, dialog or menu, known by its object name. Nothing for
// those that leave F1 to the current help topic number (the editor among them), which the
// typing buttons, edits and the Thaalam menu set.
std::optional<int> helpTopicOf(std::string_view objectName);

// Whether a choice under this top-level menu makes its section the editor's F1 topic: the menus
// of settings and practice, not the commands of File, Edit, Thaalam or Help.
bool choiceSetsTopic(std::string_view topMenuName);

} // namespace melodra::edittools
