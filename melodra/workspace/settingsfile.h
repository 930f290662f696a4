#pragma once

#include "melodra/common/fileerror.h"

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

// The stored settings of the last run, each item checked as it is read, before any use, so that
// only valid values are ever applied or written back. An item that is no number, or whose value
// its use cannot take, reads as its default: saveSettings other than 0 or 1 as 1 (Save), an
// instrument other than 0, 1, 3 or 4 as 3 (2 is read as 0), a thaalam type outside 0..2 as 1, a
// drone volume outside 0..9 as 5, a volume position outside -32767..32767 as 0, a font index
// outside 0..2 as 0, show play block and loop outside 0..1 as 0; the others are limited.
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
    // The pitch contour below the editor. It has a line of its own after the recent files, so
    // that readers which know only the items and the recent files read the file as before.
    int showContour = 0;
    // The practice lines after it, each with a line of its own for the same reason.
    int droneTuning = 0;     // the low string of the drone: 0 Pa, 1 Ma, 2 Ni
    std::string inputDevice; // the sing-along's capture device; empty for the default device
    int octaveFold = 1;      // a sung pitch an octave away is drawn in the written octave

    // What reading found that it could not use as written, one text per item in the order of
    // the file ("item 3 (instru) 7"); empty for a file read as written.
    std::vector<std::string> unusableItems;
    // The file could not be parsed as written: it ends before the items, an item is no number,
    // or a recent-file line is damaged (the list keeps the lines before it).
    bool damaged = false;
};

// The defaults of a start without a usable settings file.
StoredSettings defaultSettings(const EchoSliderValues& sliders);

// Line 1 holds the 23 items separated by commas; then one quoted "&n. path" caption per
// recent file; then the lines of showContour, droneTuning, inputDevice (quoted, see
// inputDeviceLine) and octaveFold, each taking its default when missing or unusable. Lines end
// in CR LF, LF or a CR alone. A text that ends before the 23rd item gives the defaults.
StoredSettings readSettingsText(std::string_view text, const EchoSliderValues& sliders);

// The input device's line: the name in double quotes, a backslash, CR and LF in it written as
// \\, \r and \n, so that any name reads back whole from its line.
std::string inputDeviceLine(std::string_view name);

// The settings file at path; a missing or unreadable file gives the defaults.
struct SettingsRead {
    StoredSettings settings;
    FileResult error; // why an existing file could not be read; empty when it was or is missing
};
SettingsRead readSettingsFile(const std::string& path, const EchoSliderValues& sliders);

// The name under which a settings file that could not be used is kept.
std::string damagedSettingsPath(const std::string& path);

// Keeps a settings file that could not be read or parsed as damagedSettingsPath(path), before
// anything replaces it: a copy of its bytes when they could be read, otherwise the file itself
// moved there. Empty when it is kept.
FileResult keepDamagedSettings(const std::string& path, const SettingsRead& read);

// The message of a start whose settings file could not be used, naming the kept copy, or
// saying that it could not be kept; empty when the file was read as written or is missing.
std::string damagedSettingsMessage(const std::string& path, const SettingsRead& read,
                                   const FileResult& kept);

} // namespace melodra::workspace
