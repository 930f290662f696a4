#pragma once

#include "melodra/edittools/find.h"

#include <deque>
#include <optional>
#include <string>

namespace melodra::testing {

// The Find dialog: each opening takes the next scripted text (OK with it, or Cancel when empty);
// with the script run out it confirms what the dialog showed.
class FakeFindPrompt : public edittools::FindPrompt {
  public:
    void prompt(edittools::FindSettings& settings) override {
        ++openings;
        if (!typed.empty()) {
            settings.findText = typed.front();
            typed.pop_front();
        }
    }
    std::deque<std::string> typed;
    int openings = 0;
};

} // namespace melodra::testing
