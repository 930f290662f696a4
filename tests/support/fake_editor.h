/*
 * In-memory editor, tempo box and pointer that code under test changes through their interfaces,
 * while tests read the plain fields. Counters and histories also show changes that leave the same
 * final value.
 */
#pragma once

#include "melodra/common/editor.h"

#include <string>
#include <utility>
#include <vector>

namespace melodra::testing {

class FakeEditor : public Editor {
  public:
    explicit FakeEditor(std::string text = {}) : content(std::move(text)) {}
    std::string text() const override { return content; }
    // Drops the selection, so a caller that wants one must call select afterwards. Assigning
    // content directly skips both this and the count.
    void setText(const std::string& text) override {
        content = text;
        start = 0;
        length = 0;
        ++setTextCount;
    }
    int selectionStart() const override { return start; }
    int selectionLength() const override { return length; }
    // Stored as given, with no check against the text length.
    void select(int s, int l) override {
        start = s;
        length = l;
    }

    std::string content;
    int start = 0;
    int length = 0;
    int setTextCount = 0;
};

class FakeTempoBox : public TempoBox {
  public:
    // The starting text isn't entered in changes, which holds only later setText calls.
    explicit FakeTempoBox(std::string text = "32") : value(std::move(text)) {}
    std::string text() const override { return value; }
    void setText(const std::string& text) override {
        value = text;
        changes.push_back(text);
    }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }

    std::string value;
    bool visible = true;
    std::vector<std::string> changes;
};

class FakePointer : public Pointer {
  public:
    void setBusy(bool b) override {
        busy = b;
        history.push_back(b);
    }
    bool busy = false;
    std::vector<bool> history;
};

} // namespace melodra::testing
