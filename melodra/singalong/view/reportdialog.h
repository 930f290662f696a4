#pragma once

#include "melodra/singalong/score.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace melodra::singalong::view {

// The report at the end of a sing-along: the summary, and a row per written note with the
// notes sung off marked; a click on a note asks for the editor at it.
class ReportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ReportDialog(QWidget* parent = nullptr);
    void showScore(const Score& score);
    QString summary() const;

  signals:
    void noteClicked(int note);

  private:
    QLabel* summary_;
    QTableWidget* table_;
};

} // namespace melodra::singalong::view
