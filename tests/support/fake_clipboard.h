/*
 * Keeps the clipboard in a string and counts writes, so setting the same text again still shows
 * up.
 */
#pragma once

#include "melodra/edittools/editcommands.h"

#include <string>

namespace melodra::testing {

class FakeClipboard : public edittools::Clipboard {
  public:
    std::string text() const override { return content; }
    void setText(const std::string& text) override {
        content = text;
        ++setCount;
    }
    std::string content;
    int setCount = 0;
};

} // namespace melodra::testing
