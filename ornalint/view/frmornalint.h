#pragma once

#include "ornalint/opencommand.h"

#include <QMainWindow>
#include <QStringList>

class QPlainTextEdit;

namespace melodra::ornalint {

// The checker's window: File menu, a print area on the left that keeps what is printed on it,
// and the error list txtErr on the right.
// NOLINTNEXTLINE(readability-identifier-naming): windows carry the "frm" kind prefix.
class CheckerWindow : public QMainWindow, private CheckerView {
  public:
    CheckerWindow(FileChooser& chooser, Messages& messages, QWidget* parent = nullptr);

    void mnuOpen_Click();

  private:
    void clear() override;
    void print(const std::string& line) override;
    void setCaption(const std::string& caption) override;
    void setErrorText(const std::string& text) override;

    FileChooser& chooser_;
    Messages& messages_;
    QPlainTextEdit* printArea_;
    QPlainTextEdit* txtErr_;
    QStringList printed_; // printed by the running check, not yet shown
};

// "MS Sans Serif" 10.8 bold, or the system's sans-serif face where that is not installed.
QFont errorListFont();

} // namespace melodra::ornalint
