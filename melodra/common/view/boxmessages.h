#pragma once

#include "melodra/common/messages.h"

#include <QString>
#include <QWidget>
#include <string>
#include <utility>

namespace melodra {

// Message boxes over the owner window, or the active one without an owner, titled with the
// program's own title unless a title is given. Texts are Latin-1 bytes, or UTF-8 where they
// quote a file path that needs it.
class BoxMessages : public Messages {
  public:
    BoxMessages(QWidget* owner, std::string programTitle)
        : owner_(owner), programTitle_(std::move(programTitle)) {}
    void show(const std::string& text, const std::optional<std::string>& title) override;
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override;
    using Messages::show;

  private:
    QWidget* owner() const;

    QWidget* owner_;
    std::string programTitle_;
};

// A text of the program as the window shows it.
QString displayText(const std::string& text);

} // namespace melodra
