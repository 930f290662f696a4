#pragma once

#include <QColor>

namespace melodra::data {

// The main window's background, behind the buttons and the toolbar.
inline const QColor kWindowBlue{0, 0, 128};

inline const QColor kInk{0x1b, 0x1f, 0x2a};
inline const QColor kGreyInk{0x8c, 0x91, 0x9c};
inline const QColor kPlayGreen{0x17, 0x9a, 0x3c};
inline const QColor kPauseBlue{0x1f, 0x5f, 0xc4};
inline const QColor kStopRed{0xd0, 0x2b, 0x2b};

} // namespace melodra::data
