#pragma once

class QMenu;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::practice::view {

inline constexpr const char* kPracticeMenu = "mnuPractice";

// The window's "Practi&ce" menu, before Help: made by the first part that asks for it, so that
// each practice part adds its entries to the one menu.
QMenu* practiceMenu(workspace::view::MainWindow& window);

} // namespace melodra::practice::view
