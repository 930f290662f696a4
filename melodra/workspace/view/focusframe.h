#pragma once

#include <QWidget>

namespace melodra::workspace::view {

// The window's one focus frame, two pixels of yellow and black: seen on the dark-blue
// background, on the light panels and on pictures alike, whatever the style draws for focus.
// Called while the widget paints.
void drawFocusFrame(QWidget* widget);

// The widget shows the frame while it has the focus, over what it paints itself.
void showFocusFrame(QWidget* widget);

} // namespace melodra::workspace::view
