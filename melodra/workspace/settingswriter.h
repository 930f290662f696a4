#pragma once

#include "melodra/common/messages.h"
#include "settingsfile.h"

#include <string>
#include <vector>

namespace melodra::workspace {

// The settings file's text: line 1 with the 23 items, then one quoted "&n. path" caption for
// each of the first recentLines recent files, then the lines of showContour, droneTuning,
// inputDevice and octaveFold, up to the last that differs from its default.
// Lines end with CR LF.
std::string settingsText(const StoredSettings& values, int recentLines);

inline constexpr const char* kReadOnlySettingsMessage =
    "CDROM or write protected floppy: Cannot update settings file";

// Writes the settings file at shutdown. With saveSettings 1 the current values are stored; with
// 0 the stored values stay, only the choice itself and the recent files of this run (as many as
// were stored) are written. The file is replaced in one step, so a failure leaves the old one.
void writeSettingsAtShutdown(const std::string& path, const StoredSettings& current,
                             Messages& messages);

} // namespace melodra::workspace
