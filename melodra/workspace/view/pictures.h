#pragma once

#include <QPixmap>
#include <QSize>
#include <string>

namespace melodra::workspace::view {

// A picture file of the program folder; a null pixmap when it is missing or unreadable.
QPixmap loadPicture(const std::string& appFolder, const char* fileName);

// The pictures a button shows while its file is missing.
enum class BuiltIn { Play, Pause, Stop, Open, Save, New };
QPixmap builtInPicture(BuiltIn kind, QSize size, bool enabled);

} // namespace melodra::workspace::view
