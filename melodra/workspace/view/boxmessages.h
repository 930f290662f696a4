#pragma once

#include "melodra/common/messages.h"

#include <QString>
#include <QWidget>

namespace melodra::workspace::view {

// Message boxes over the main window. Texts are Latin-1 bytes, or UTF-8 where they quote a
// file path that needs it.
class BoxMessages : public Messages {
  public:
    explicit BoxMessages(QWidget* owner) : owner_(owner) {}
    void show(const std::string& text, const std::optional<std::string>& title) override;
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override;
    using Messages::show;

  private:
    QWidget* owner_;
};

// A text of the program as the window shows it.
QString displayText(const std::string& text);

} // namespace melodra::workspace::view
