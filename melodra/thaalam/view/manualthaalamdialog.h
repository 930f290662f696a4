#pragma once

#include "melodra/thaalam/manualdialog.h"

#include <QDialog>
#include <array>

class QRadioButton;

namespace melodra::thaalam::view {

// frmManTal: chooses the stroke instrument and pitch. It is hidden, not discarded, between
// showings, so its options keep their state for the whole run.
class ManualThaalamDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ManualThaalamDialog(QWidget* parent = nullptr);

    // Shows the dialog modally; the settings change only on OK.
    void choose(ThaalamSettings& settings, int srIdx);

  private:
    void showChoice();
    void takeChoice();

    ManualThaalamChoice choice_;
    std::array<QRadioButton*, 3> instrument_{};
    std::array<QRadioButton*, 3> pitch_{};
};

} // namespace melodra::thaalam::view
