#pragma once

#include "melodra/common/messages.h"
#include "melodra/compiler/playdata.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace melodra::mdr2wav {

// Passes every message on and keeps a copy for the listing.
class RecordingMessages : public Messages {
  public:
    explicit RecordingMessages(Messages& next) : next_(next) {}
    void show(const std::string& text, const std::optional<std::string>& title) override {
        recorded.emplace_back(title.value_or(""), text);
        next_.show(text, title);
    }
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override {
        recorded.emplace_back(title.value_or(""), text);
        return next_.ask(text, buttons, title);
    }
    using Messages::show;

    std::vector<std::pair<std::string, std::string>> recorded; // title, text

  private:
    Messages& next_;
};

// The compiled play data as text: status, block count, the data through its first end code
// (only what was written when the compile failed), both block tables and the messages.
std::string playDataListing(int status, const compiler::PlayData& data,
                            const std::vector<std::pair<std::string, std::string>>& messages);

} // namespace melodra::mdr2wav
