#include "picturebutton.h"

#include <QMouseEvent>

namespace melodra::workspace::view {

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton) {
        emit pressed();
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        return;
    }
    emit released();
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    QLabel::mouseMoveEvent(event);
}

} // namespace melodra::workspace::view
