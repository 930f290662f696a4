#pragma once

#include "melodra/common/messages.h"

namespace melodra::ornalint {

// Messages as modal message boxes over the active window, titled "ornalint" unless a title is
// given.
class BoxMessages : public Messages {
  public:
    void show(const std::string& text, const std::optional<std::string>& title) override;
    using Messages::show;
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override;
};

} // namespace melodra::ornalint
