#include "scalemenus.h"

namespace melodra::scale {

int beatSoundOffset(int srIdx) {
    int slot = srIdx < -1 ? srIdx + 14 : srIdx;
    return 6000 * slot + 6044;
}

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
    srfile_ = sruthiEntry(pitch_.srIdx).droneFile;
    beatOffset_ = beatSoundOffset(pitch_.srIdx);
    view_.recomputeManualThaalamNote();
    view_.checkSruthiItem(item);
    view_.refreshStatus();
}

} // namespace melodra::scale
