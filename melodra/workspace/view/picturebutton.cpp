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

// Taken here: the background hides the tooltip that a move over a picture shows.
void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit hovered();
}

} // namespace melodra::workspace::view
