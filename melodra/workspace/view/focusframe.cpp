#include "focusframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>

namespace melodra::workspace::view {

namespace {

void drawFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    QRect r = widget->rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(QColor(255, 214, 0), 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r.adjusted(1, 1, -1, -1));
}

// Paints the frame over a widget that has the focus.
class FramePainter : public QObject {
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

// Gives the painter to each control of the window as it first takes the focus, so that panels
// added at any time are framed too.
class FocusWatch : public QObject {
  public:
    explicit FocusWatch(QWidget* window) : QObject(window), window_(window) {
        painter_ = new FramePainter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (ownedByWindow(widget) && !framed_.contains(widget)) {
                widget->installEventFilter(painter_);
                framed_.insert(widget);
                QObject::connect(widget, &QObject::destroyed, this,
                                 [this, widget] { framed_.remove(widget); });
            }
        }
        return false;
    }

  private:
    // In the window or in a dialog of its own.
    bool ownedByWindow(const QWidget* widget) const {
        for (; widget != nullptr; widget = widget->parentWidget()) {
            if (widget == window_) {
                return true;
            }
        }
        return false;
    }

    QPointer<QWidget> window_;
    FramePainter* painter_;
    QSet<QWidget*> framed_;
};

} // namespace

void showFocusFrames(QWidget* window) {
    new FocusWatch(window);
}

} // namespace melodra::workspace::view
