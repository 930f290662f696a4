/*
 * Keeps the fields of the echo dialog consistent and turns them into echo settings. show fills the
 * fields from the settings, the change handlers keep each bar and its text in step, and ok writes
 * the result back and adjusts the volume. Where a text holds a number, ok prefers it to the bar,
 * because it can carry a fraction.
 */
#include "echodialog.h"

#include "melodra/common/numbers.h"
#include "melodra/common/samplerate.h"
#include "volume.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace melodra::playback {

namespace {

constexpr int kDelayMin = 1;
constexpr int kStrengthMax = 100;
const std::array<const char*, kEchoTaps> kDefaultStrengths{"25", "18", "10", "5", "3"};

// The whole text as a number, blanks around it allowed; nothing for anything else.
std::optional<double> numberIn(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start) {
        return std::nullopt;
    }
    while (*end == ' ') {
        ++end;
    }
    return *end == '\0' ? std::optional<double>(value) : std::nullopt;
}

int rounded(double value) {
    // The clamp keeps the value within the range of int before the cast.
    return static_cast<int>(roundHalfEven(std::clamp(value, -1e9, 1e9)));
}

} // namespace

void EchoDialog::show() {
    shownEchoCount_ = echo_.echoCount;
    echoOn = echo_.echoCount != 0;
    // The bars hold whole percentages, so a stored strength of 0.125 is shown as 12, the half
    // going to the even number.
    for (int k = 0; k < kEchoTaps; ++k) {
        strengthBarChanged(k, rounded(echo_.echoStrengths[k] * 100.0));
    }
    delayBarChanged(rounded(echo_.echoDelays[0] / static_cast<double>(kSampleRate) * 1000.0));
}

void EchoDialog::delayBarChanged(int value) {
    delayBar = value;
    delayText = shortestText(value);
}

void EchoDialog::delayTextChanged(const std::string& text) {
    delayText = text;
    std::optional<double> number = numberIn(text);
    // Unreadable text is replaced by the minimum, so the delay field always ends up holding a
    // number. "75.5" stays as typed while the bar moves to 76.
    if (!number || *number < kDelayMin) {
        delayText = "1";
    } else if (*number > kMaxEchoDelayMs) {
        delayText = "400";
    }
    delayBar = rounded(numberIn(delayText).value_or(kDelayMin));
}

void EchoDialog::strengthBarChanged(int tap, int value) {
    strengthBars[static_cast<std::size_t>(tap)] = value;
    strengthTexts[static_cast<std::size_t>(tap)] = shortestText(value);
}

void EchoDialog::strengthTextChanged(int tap, const std::string& text) {
    auto k = static_cast<std::size_t>(tap);
    strengthTexts[k] = text;
    std::optional<double> number = numberIn(text);
    if (!number) {
        // Unlike the delay, unreadable text stays in the field and the bar keeps its last value,
        // which ok then uses.
        return;
    }
    if (*number > kStrengthMax) {
        strengthTexts[k] = "100";
        number = kStrengthMax;
    } else if (*number < 0) {
        strengthTexts[k] = "0";
        number = 0;
    }
    strengthBars[k] = rounded(*number);
}

void EchoDialog::restoreDefaults() {
    for (int k = 0; k < kEchoTaps; ++k) {
        strengthTextChanged(k, kDefaultStrengths[static_cast<std::size_t>(k)]);
    }
    delayTextChanged("75");
    echoOn = true;
    // The defaults take effect at once, including the volume change if echo was off when the
    // dialog was shown.
    ok();
}

void EchoDialog::ok() {
    echo_.echoCount = echoOn ? kEchoTapsRendered : 0;
    for (std::size_t k = 0; k < kEchoTaps; ++k) {
        echo_.echoStrengths[k] =
            static_cast<float>(numberIn(strengthTexts[k]).value_or(strengthBars[k]) / 100.0);
    }
    double delay = numberIn(delayText).value_or(kDelayMin);
    // The samples come from the unrounded delay and only echoDelayMs is rounded. All taps share
    // one delay, which is why show reads just the first.
    echo_.echoDelays.fill(static_cast<std::int16_t>(rounded(delay / 1000.0 * kSampleRate)));
    echo_.echoDelayMs = rounded(delay);
    bool wasOn = shownEchoCount_ != 0;
    // Echo is mixed in below the melody's level, so the output is made louder with it and
    // softer again without it (up the bar is louder).
    if (!wasOn && echoOn) {
        // Turning echo on moves a position of 30000 to 18000, unless kVolumeTop stops it earlier.
        volumePosition_ = std::max(volumePosition_ - kEchoVolumeCompensation, kVolumeTop);
    } else if (wasOn && !echoOn) {
        volumePosition_ = std::min(volumePosition_ + kEchoVolumeCompensation, kVolumeBottom);
    }
    applyVolume_(volumePosition_);
}

void EchoDialog::cancel() {
    if (echo_.echoCount == 0) {
        echoOn = false;
    }
}

} // namespace melodra::playback
