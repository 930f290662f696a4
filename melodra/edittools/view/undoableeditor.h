#pragma once

#include "melodra/common/editor.h"

#include <QPlainTextEdit>

namespace melodra::edittools::view {

// The notation editor for the editing commands: a new text goes in as one edit of the part
// that changed, so that the widget's own undo can take a command back and the view stays where
// it was. Reading, and every position, is the window's editor's.
class UndoableEditor : public Editor {
  public:
    UndoableEditor(Editor& editor, QPlainTextEdit* widget) : editor_(editor), widget_(widget) {}

    std::string text() const override { return editor_.text(); }
    void setText(const std::string& text) override;
    int selectionStart() const override { return editor_.selectionStart(); }
    int selectionLength() const override { return editor_.selectionLength(); }
    void select(int start, int length) override { editor_.select(start, length); }

  private:
    Editor& editor_;
    QPlainTextEdit* widget_;
};

} // namespace melodra::edittools::view
