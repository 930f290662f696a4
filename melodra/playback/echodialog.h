#pragma once

#include "echosettings.h"

#include <array>
#include <functional>
#include <string>

namespace melodra::playback {

inline constexpr int kEchoVolumeCompensation = 12000;

// The rules of the "Echo Parameters" dialog: its fields while it is shown, and what OK and
// Cancel do to the echo settings and the volume bar.
class EchoDialog {
  public:
    // applyVolume sets the device volume from a bar position and moves the bar there.
    EchoDialog(EchoSettings& echo, int& volumePosition, std::function<void(int)> applyVolume)
        : echo_(echo), volumePosition_(volumePosition), applyVolume_(std::move(applyVolume)) {}

    void show();
    void delayBarChanged(int value);
    void delayTextChanged(const std::string& text);
    void strengthBarChanged(int tap, int value);
    void strengthTextChanged(int tap, const std::string& text);
    void restoreDefaults();
    void ok();
    void cancel();

    bool echoOn = true;
    int delayBar = kDefaultEchoDelayMs;
    std::string delayText = "75";
    std::array<int, kEchoTaps> strengthBars{25, 16, 10, 5, 3};
    std::array<std::string, kEchoTaps> strengthTexts{"25", "16", "10", "5", "3"};

  private:
    EchoSettings& echo_;
    int& volumePosition_;
    std::function<void(int)> applyVolume_;
    int shownEchoCount_ = kEchoTapsRendered;
};

} // namespace melodra::playback
