#include "scalemenus.h"

namespace melodra::scale {

void ScaleMenus::chooseNaturalScale() {
    LoadNaturalScale(pitch_);
    pitch_.eqTemp = false;
    view_.checkScale(true);
    view_.refreshStatus();
}

void ScaleMenus::chooseTemperedScale() {
    LoadTemperedScale(pitch_);
    pitch_.eqTemp = true;
    view_.checkScale(false);
    view_.refreshStatus();
}

void ScaleMenus::applySruthiRatio(int instru) {
    SetSruthiRatio(pitch_, pitch_.srIdx, instru);
    view_.setFineAdjustCaption(fineAdjustCaption(view_.fineAdjustDialogCents()));
}

void ScaleMenus::chooseSruthiItem(int item, int instru) {
    pitch_.srIdx = item + kSruthiMin;
    applySruthiRatio(instru);
    srIdx_ = pitch_.srIdx;
    view_.followDronePitch(pitch_.srIdx);
    view_.checkSruthiItem(item);
    view_.refreshStatus();
}

} // namespace melodra::scale
