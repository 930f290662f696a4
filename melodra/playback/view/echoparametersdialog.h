#pragma once

#include "melodra/playback/echodialog.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace melodra::playback::view {

// "Echo Parameters" (frmEcho): made hidden at start-up, shown modally, hidden again when done,
// with no close box.
class EchoParametersDialog : public QDialog {
    Q_OBJECT

  public:
    EchoParametersDialog(EchoDialog& model, QWidget* parent);

    // Takes the settings in force and shows the dialog modally.
    void showFor();
    void accept() override;
    void reject() override;
    void restoreDefaults();

  private:
    void showModel();

    EchoDialog& model_;
    QRadioButton* optEchoOn_;
    QRadioButton* optEchoOff_;
    QScrollBar* scrDelay_;
    QLineEdit* txtDelay_;
    std::array<QScrollBar*, kEchoTaps> scrEchostr_{};
    std::array<QLineEdit*, kEchoTaps> txtEchostr_{};
    bool updating_ = false;
};

} // namespace melodra::playback::view
