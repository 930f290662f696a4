#pragma once

#include <QLabel>

namespace melodra::workspace::view {

// A borderless picture that acts as a button: the play buttons, the toolbar images and the
// duration marks. Tab reaches it (a click leaves the focus where it was), Space or Enter press
// it, and screen readers see a button under its accessible name.
class PictureButton : public QLabel {
    Q_OBJECT

  public:
    explicit PictureButton(QWidget* parent);

    // A press from the keyboard or a screen reader.
    void click();

  signals:
    void pressed();
    void released();
    void clicked();
    void hovered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace melodra::workspace::view
