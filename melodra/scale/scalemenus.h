#pragma once

#include "pitch.h"

#include <string>

namespace melodra::scale {

// What the scale and sruthi menu handlers change on the window.
class ScaleMenuView {
  public:
    virtual ~ScaleMenuView() = default;
    virtual void checkScale(bool natural) = 0;  // one of the two scale items checked
    virtual void checkSruthiItem(int item) = 0; // only item 0..13 checked
    virtual void setFineAdjustCaption(const std::string& caption) = 0;
    virtual int fineAdjustDialogCents() const = 0; // 0 while the dialog is closed
    virtual void refreshStatus() = 0;
    // A new drone pitch: the beat sounds and the manual thaalam note follow its tone.
    virtual void followDronePitch(int srIdx) = 0;
};

// The Sruthi and scale menu handlers.
class ScaleMenus {
  public:
    ScaleMenus(PitchState& pitch, ScaleMenuView& view) : pitch_(pitch), view_(view) {}

    void chooseNaturalScale();
    void chooseTemperedScale();
    void chooseSruthiItem(int item, int instru); // item = srIdx + 3
    // SetSruthiRatio with the caption of the fine-adjust item refreshed.
    void applySruthiRatio(int instru);

    // The drone of the sruthi last chosen, in the tuning in force.
    std::string droneFile() const { return scale::droneFile(srIdx_, pitch_.droneTuning); }

  private:
    PitchState& pitch_;
    ScaleMenuView& view_;
    int srIdx_ = 2;
};

} // namespace melodra::scale
