#include "picturebutton.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace melodra::workspace::view {

namespace {

// What screen readers see: a button that can be pressed, not a picture.
class PictureButtonAccessible : public QAccessibleWidget {
  public:
    explicit PictureButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            static_cast<PictureButton*>(widget())->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

QAccessibleInterface* pictureButtonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureButton::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new PictureButtonAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&pictureButtonAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::click() {
    if (isEnabled()) {
        emit clicked();
    }
}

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

void PictureButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            click();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

} // namespace melodra::workspace::view
