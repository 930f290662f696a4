#pragma once

#include "melodra/common/editor.h"

#include <QLineEdit>

namespace melodra::workspace::view {

// The tempo box as the core sees it. Setting its text runs the window's change handling, which
// listens to the widget's textChanged.
class TempoField : public TempoBox {
  public:
    explicit TempoField(QLineEdit* widget) : widget_(widget) {}
    std::string text() const override { return widget_->text().toStdString(); }
    void setText(const std::string& text) override {
        widget_->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }
    void setVisible(bool visible) override { widget_->setVisible(visible); }
    bool isVisible() const override { return !widget_->isHidden(); }

  private:
    QLineEdit* widget_;
};

// The mouse pointer over the main window.
class WindowPointer : public Pointer {
  public:
    explicit WindowPointer(QWidget* window) : window_(window) {}
    void setBusy(bool busy) override {
        if (busy) {
            window_->setCursor(Qt::WaitCursor);
        } else {
            window_->unsetCursor();
        }
    }

  private:
    QWidget* window_;
};

} // namespace melodra::workspace::view
