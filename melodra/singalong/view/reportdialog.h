#pragma once

#include "melodra/singalong/score.h"

#include <QDialog>

class QLabel;
class QSpinBox;
class QTableWidget;

namespace melodra::singalong::view {

// The report at the end of a sing-along: the summary, and a row per written note with the
// notes sung off marked; a click on a note asks for the editor at it. The tolerance box
// chooses how far off a note may be sung.
class ReportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ReportDialog(QWidget* parent = nullptr);
    // Fills the report and shows it beside the contour.
    void showScore(const Score& score);
    // Fills the report where it stands.
    void setScore(const Score& score);
    QString summary() const;

    static constexpr int kLeastTolerance = 1;
    static constexpr int kMostTolerance = 200;

  signals:
    void noteClicked(int note);
    void toleranceChanged(int cents);

  private:
    QLabel* summary_;
    QSpinBox* tolerance_;
    QTableWidget* table_;
};

} // namespace melodra::singalong::view
