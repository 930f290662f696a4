#pragma once

#include <QPushButton>

namespace melodra::workspace::view {

// A push button whose caption wraps onto a second line where it is wider than the button.
class WrappingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace melodra::workspace::view
