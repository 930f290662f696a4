#pragma once

#include "melodra/common/fileerror.h"
#include "userfolders.h"

#include <string>

namespace melodra::workspace {

class NotationFile;

inline constexpr const char* kRecoveryQuestion =
    "Melodra was closed with unsaved changes: open the recovered text?";

// Where a window that is ended by a signal keeps its unsaved text: always the user's cache
// folder ($XDG_CACHE_HOME/melodra/recovery/), which outlives a program folder that is thrown
// away.
std::string recoveryFile(const Environment& environment = systemEnvironment);

// Writes the document, as a notation file, to the recovery file.
FileResult keepUnsavedText(NotationFile& file, const std::string& recoveryPath);

} // namespace melodra::workspace
