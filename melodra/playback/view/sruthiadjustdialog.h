#pragma once

#include "melodra/playback/sruthiadjust.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace melodra::playback::view {

// "Sruthi Fine adjustment" (frmSrAdj): not modal, made afresh at each showing and gone when
// closed. The bar runs from +60 cents at the top to -60 at the bottom.
class SruthiAdjustDialog : public QDialog {
    Q_OBJECT

  public:
    using Trial = std::function<void(bool flute, int pitch)>;
    using Done = std::function<void(const std::string& menuCaption)>;
    SruthiAdjustDialog(FineAdjust adjust, Trial trial, Done done, QWidget* parent);

    int cents() const;
    void setCents(int cents);
    void runTrial(bool flute);
    void accept() override;

  private:
    FineAdjust adjust_;
    Trial trial_;
    Done done_;
    QScrollBar* scrSrAdj_;
    QLabel* stateLabel_;
    QPushButton* cmdVnTrial_;
    QPushButton* cmdFlTrial_;
    QPushButton* cmdOK_;
    QCheckBox* chkTempSrFile_;
};

} // namespace melodra::playback::view
