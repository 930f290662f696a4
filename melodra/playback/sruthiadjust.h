#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/scale/pitch.h"

#include <string>

namespace melodra::playback {

inline constexpr const char* kTempDroneFile = "srtemp.wav";
inline constexpr int kFineAdjustLimit = 60; // cents either way

// The fine adjustment beside the ratio in force (PitchState::fineRatio): the drone pitch it was
// made for and the ratio "srtemp.wav" was made with (0: never).
struct FineAdjustState {
    int srFineIdx = 2;
    float srTempRatio = 0.0F;
};

// 2 to the power cents / 1200.
float centsFactor(int cents);

// The rules of the "Sruthi Fine adjustment" dialog, which starts afresh at each showing.
class FineAdjust {
  public:
    FineAdjust(scale::PitchState& pitch, FineAdjustState& state, Messages& messages,
               Pointer& pointer, std::string folder)
        : pitch_(pitch), state_(state), messages_(messages), pointer_(pointer),
          folder_(std::move(folder)) {}

    // The bar's value when the dialog loads, and the text of the cents label then.
    int load();
    std::string loadedLabel() const;
    // A move of the bar: the factor follows and the label says which way.
    std::string barChanged(int cents);
    float dialogFactor() const { return dialogFactor_; }
    // Pitch of the one trial note: flute at the drone's Sa, veena two octaves below.
    int trialPitch(bool flute) const;
    // OK: the adjustment takes effect, "srtemp.wav" is made when asked for; gives the caption of
    // the fine-adjust menu item.
    std::string ok(int cents, bool createTempFile);

  private:
    scale::PitchState& pitch_;
    FineAdjustState& state_;
    Messages& messages_;
    Pointer& pointer_;
    std::string folder_;
    float dialogFactor_ = 1.0F;
    int loadedCents_ = 0;
};

// Writes folder + "srtemp.wav": the source drone played faster by factor (slower below 1), by
// linear interpolation. On a file error shows the message and leaves srTempRatio as it was.
bool makeTempDrone(const std::string& source, const std::string& folder, float factor,
                   FineAdjustState& state, Messages& messages, Pointer& pointer);

} // namespace melodra::playback
