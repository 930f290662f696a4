#pragma once

#include <QLabel>

namespace melodra::workspace::view {

// A borderless picture that acts as a button: the play buttons, the toolbar images and the
// duration marks.
class PictureButton : public QLabel {
    Q_OBJECT

  public:
    explicit PictureButton(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

  signals:
    void pressed();
    void released();
    void clicked();
    void hovered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace melodra::workspace::view
