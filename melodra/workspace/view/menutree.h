#pragma once

#include <QMenuBar>

namespace melodra::workspace::view {

// Fills the menu bar with the whole menu tree: captions, access keys, shortcuts and the check
// marks of a fresh start. Entries whose commands other subsystems provide start disabled; they
// enable them when they wire them.
void buildMenuTree(QMenuBar* bar);

} // namespace melodra::workspace::view
