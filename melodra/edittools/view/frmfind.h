#pragma once

#include "melodra/edittools/find.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace melodra::edittools::view {

// The Find dialog: edits the shared search text and case choice. OK keeps the typed text,
// Cancel (or closing the dialog) empties it.
// NOLINTNEXTLINE(readability-identifier-naming): windows carry the "frm" kind prefix.
class FindDialog : public QDialog {
    Q_OBJECT

  public:
    FindDialog(QWidget* parent, FindSettings& settings);

  private:
    FindSettings& settings_;
    QLineEdit* txtFind_;
    QCheckBox* chkMatchCase_;
};

// Opens the Find dialog modally over a window: Find for any search target.
class DialogFindPrompt : public FindPrompt {
  public:
    explicit DialogFindPrompt(QWidget* parent) : parent_(parent) {}
    void prompt(FindSettings& settings) override;

  private:
    QWidget* parent_;
};

} // namespace melodra::edittools::view
