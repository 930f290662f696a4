#pragma once

#include "melodra/thaalam/autodialog.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QRadioButton;
class QSlider;

namespace melodra::thaalam::view {

// frmMdrtal: made when opened and discarded when closed; every rule of its controls is the
// core dialog's, this class only shows its state and passes the events on.
class AutoThaalamDialog : public QDialog {
    Q_OBJECT
  public:
    AutoThaalamDialog(ThaalamSettings& settings, Messages& messages,
                      std::function<void()> markModified, QWidget* parent = nullptr);

    // Runs the dialog at the top of the screen; OK commits with the tempo box's value.
    static void run(ThaalamSettings& settings, Messages& messages,
                    std::function<void()> markModified, double tempo, QWidget* parent);

    thaalam::AutoThaalamDialog& model() { return model_; }
    // Shows the model's state in the controls.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeThaalamFrame();
    QWidget* makeNadaiFrame();
    QWidget* makeDurationFrame();
    QWidget* makeVolumeFrame();

    thaalam::AutoThaalamDialog model_;
    std::array<QRadioButton*, 5> jathi_{};
    std::array<QRadioButton*, kNamedTalaCount + 1> tala_{}; // the seven names, then Chapu
    std::array<QRadioButton*, 4> quick_{};
    std::array<QRadioButton*, kNadaiOptions> nadai_{};
    std::array<QRadioButton*, 3> duration_{};
    QCheckBox* modernRoopakam_ = nullptr;
    QSlider* beat_ = nullptr;
    QSlider* count_ = nullptr;
};

} // namespace melodra::thaalam::view
