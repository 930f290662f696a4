#pragma once

#include "melodra/common/editor.h"

#include <QPlainTextEdit>

namespace melodra::workspace::view {

// The notation editor as the core sees it, over a widget that holds line feeds only: the text
// goes out as Latin-1 with CR LF line ends, and positions are counted over that text. The
// selection stays visible while the editor does not have the focus.
class PlainTextEditor : public Editor {
  public:
    explicit PlainTextEditor(QPlainTextEdit* widget);

    std::string text() const override;
    void setText(const std::string& text) override;
    int selectionStart() const override;
    int selectionLength() const override;
    void select(int start, int length) override;

    QPlainTextEdit* widget() const { return widget_; }

  private:
    // Widget position of a position counted over CR LF, and the other way round.
    int widgetPosition(const QString& plain, int crlfPosition) const;
    static int crlfPosition(const QString& plain, int widgetPosition);

    QPlainTextEdit* widget_;
};

} // namespace melodra::workspace::view
