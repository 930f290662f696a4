#pragma once

#include <QWidget>

namespace melodra::workspace::view {

// Every control of the window and of its dialogs, the panels other parts put into it included,
// shows the window's one focus frame over what it paints itself while it has the focus: two
// pixels of yellow and black, seen on the dark-blue background, on the light panels and on
// pictures alike, whatever the style draws for focus.
void showFocusFrames(QWidget* window);

} // namespace melodra::workspace::view
