#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace melodra::workspace {

inline constexpr const char* kSettingsFileName = "mdr7.cfg";
inline constexpr int kSettingsItemCount = 23;

// The echo dialog's slider values, which stand in for missing or unusable echo items.
struct EchoSliderValues {
    int delay = 75;                                 // milliseconds, 1..400
    std::array<int, 5> strengths{25, 16, 10, 5, 3}; // hundredths, 0..100
};

// The stored settings of the last run, each item checked as it is read, before any use. Items
// whose odd values only leave a menu without a check mark (instru other than 0..4, thaalamType
// other than 0..2) keep the value read; a drone volume outside 0..9 reads as 5, a volume
// position outside -32767..32767 as 0, a font index outside 0..2 as 0, show play block and loop
// outside 0..1 as 0.
struct StoredSettings {
    bool fromFile = false; // false: no usable file, the defaults apply
    int saveSettings = 1;
    int instru = 3;
    int srIdx = 2;
    int thaalamType = 1;
    int manualInstrument = 0;
    int manualPitch = 2;
    int srstr = 5;
    int fontIndex = 0;
    float fontSize = 11;
    int volumePosition = 0;
    int showPlayBlock = 0;
    int loop = 0;
    int echoCount = 4;
    int echoDelay = 75;
    std::array<float, 5> echoStrengths{0.25F, 0.16F, 0.1F, 0.05F, 0.03F};
    int playStartPoint = 0;
    int returnOnStop = 0;
    std::vector<std::string> recentFiles; // paths, most recent first, at most four
};

// The defaults of a start without a usable settings file.
StoredSettings defaultSettings(const EchoSliderValues& sliders);

// Line 1 holds the 23 items separated by commas; then one quoted "&n. path" caption per
// recent file. A text that ends before the 23rd item gives the defaults.
StoredSettings readSettingsText(std::string_view text, const EchoSliderValues& sliders);

// The settings file at path; a missing or unreadable file gives the defaults.
StoredSettings readSettingsFile(const std::string& path, const EchoSliderValues& sliders);

} // namespace melodra::workspace
