#pragma once

#include "numbers.h"

#include <string>

namespace melodra {

// The notation editor as the core sees it: Latin-1 text with CR LF line ends; selection start
// and length are counted over that text (a CR LF counts two).
class Editor {
  public:
    virtual ~Editor() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void select(int start, int length) = 0;
    std::string selectedText() const {
        std::string all = text();
        auto start = static_cast<size_t>(selectionStart());
        if (start >= all.size()) {
            return {};
        }
        return all.substr(start, static_cast<size_t>(selectionLength()));
    }
};

// The tempo box of the main window (tempo in hundredths of a second per aksharam).
class TempoBox {
  public:
    virtual ~TempoBox() = default;
    virtual std::string text() const = 0;
    // Runs the box's own change handling, as typing would.
    virtual void setText(const std::string& text) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // The box's value as the compiler and the note counter read it.
    int tempo() const { return static_cast<int>(roundHalfEven(leadingNumber(text()))); }
};

// The mouse pointer over the main window.
class Pointer {
  public:
    virtual ~Pointer() = default;
    virtual void setBusy(bool busy) = 0;
};

} // namespace melodra
