#pragma once

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::thaalam::view {

// The Thaalam menu and its two dialogs in the main window, and the stroke note that follows
// every new drone pitch.
void attachThaalam(workspace::view::MainWindow& window);

} // namespace melodra::thaalam::view
