#include "focusframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

namespace melodra::workspace::view {

namespace {

class FocusFramePainter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || widget == nullptr || !widget->hasFocus()) {
            return false;
        }
        // The widget paints first, so that the frame lies over it.
        static_cast<QObject*>(widget)->event(event);
        drawFocusFrame(widget);
        return true;
    }
};

} // namespace

void drawFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    QRect r = widget->rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(QColor(255, 214, 0), 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r.adjusted(1, 1, -1, -1));
}

void showFocusFrame(QWidget* widget) {
    static auto* painter = new FocusFramePainter(QCoreApplication::instance());
    widget->installEventFilter(painter);
}

} // namespace melodra::workspace::view
