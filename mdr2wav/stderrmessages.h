#pragma once

#include "melodra/common/messages.h"

#include <cstdio>

namespace melodra::mdr2wav {

// Messages for a command line: each goes to standard error as "TITLE: TEXT" (or "TEXT" when
// untitled); a question is answered with its first button, as a user accepting the export would.
class StderrMessages : public Messages {
  public:
    explicit StderrMessages(std::FILE* out = stderr) : out_(out) {}
    void show(const std::string& text, const std::optional<std::string>& title) override;
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override;
    using Messages::show;

  private:
    std::FILE* out_;
};

} // namespace melodra::mdr2wav
