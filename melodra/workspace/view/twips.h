#pragma once

#include <QRect>
#include <QWidget>

namespace melodra::workspace::view {

// Layouts are measured in twips; one logical pixel is 15 twips, and Qt scales logical pixels
// for high-DPI screens.
inline constexpr int kTwipsPerPixel = 15;

inline int toPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline int toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
inline void moveTwips(QWidget* widget, int left, int top) {
    widget->move(toPixels(left), toPixels(top));
}

// A widget's place in twips.
inline QRect twipsRect(const QWidget* widget) {
    QRect r = widget->geometry();
    return {toTwips(r.left()), toTwips(r.top()), toTwips(r.width()), toTwips(r.height())};
}

} // namespace melodra::workspace::view
