#pragma once

#include <functional>

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::thaalam::view {

// The Thaalam menu and its two dialogs in the main window, and the stroke note that follows
// every new drone pitch. Choosing any Thaalam entry makes its help topic the current one.
void attachThaalam(workspace::view::MainWindow& window,
                   const std::function<void(int)>& setHelpTopic);

} // namespace melodra::thaalam::view
