#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/scale/pitch.h"

#include <string>

namespace melodra::playback {

inline constexpr const char* kTempDroneFile = "srtemp.wav";
inline constexpr int kFineAdjustLimit = 60; // cents either way

// The fine adjustment beside the ratio in force (PitchState::fineRatio): the drone pitch it was
// made for and the ratio and tuning "srtemp.wav" was made with (ratio 0: never).
struct FineAdjustState {
    int srFineIdx = 2;
    float srTempRatio = 0.0F;
    scale::DroneTuning srTempTuning = scale::DroneTuning::Pa;
};

// 2 to the power cents / 1200.
float centsFactor(int cents);

// The rules of the "Sruthi Fine adjustment" dialog, which starts afresh at each showing.
class FineAdjust {
  public:
    FineAdjust(scale::PitchState& pitch, FineAdjustState& state, Messages& messages,
               Pointer& pointer, std::string dataFolder, std::string cacheFolder)
        : pitch_(pitch), state_(state), messages_(messages), pointer_(pointer),
          dataFolder_(std::move(dataFolder)), cacheFolder_(std::move(cacheFolder)) {}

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
    std::string dataFolder_;
    std::string cacheFolder_;
    float dialogFactor_ = 1.0F;
    int loadedCents_ = 0;
};

// Where the current file names live: the data folder holds the source drones, the cache folder
// the temporary one.
struct DroneFolders {
    std::string data;  // ends in a separator
    std::string cache; // ends in a separator
};

// Writes cache + "srtemp.wav": the drone of srIdx in tuning, from the data folder, played faster
// by factor (slower below 1), by linear interpolation. A link found at the temporary drone's name
// is replaced, never written through. On a file error shows the message and leaves srTempRatio
// and srTempTuning as they were.
bool makeTempDrone(int srIdx, scale::DroneTuning tuning, const DroneFolders& folders, float factor,
                   FineAdjustState& state, Messages& messages, Pointer& pointer);

} // namespace melodra::playback
