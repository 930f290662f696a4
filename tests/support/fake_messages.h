#pragma once

#include "melodra/common/messages.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace melodra::testing {

// Records every message and question; questions take their answers from a script, and the
// first button of the set when the script has run out.
class FakeMessages : public Messages {
  public:
    struct Entry {
        std::string text;
        std::optional<std::string> title;
        std::optional<Buttons> buttons; // empty for a plain message
        bool operator==(const Entry&) const = default;
    };

    void show(const std::string& text, const std::optional<std::string>& title) override {
        entries.push_back({text, title, std::nullopt});
    }
    using Messages::show;

    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override {
        entries.push_back({text, title, buttons});
        if (!answers.empty()) {
            Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Entry& entry : entries) {
            result.push_back(entry.text);
        }
        return result;
    }

    std::vector<Entry> entries;
    std::deque<Answer> answers;
};

} // namespace melodra::testing
