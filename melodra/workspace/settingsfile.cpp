#include "settingsfile.h"

#include "itemreader.h"
#include "melodra/common/instrument.h"
#include "melodra/common/numbers.h"
#include "melodra/common/regularfile.h"
#include "melodra/common/safefile.h"
#include "recentfiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace melodra::workspace {

namespace {

constexpr long long kShortLow = std::numeric_limits<short>::min();
constexpr long long kShortHigh = std::numeric_limits<short>::max();
constexpr long long kLongLow = std::numeric_limits<int>::min();
constexpr long long kLongHigh = std::numeric_limits<int>::max();
constexpr int kMaxEchoDelay = 400;
constexpr float kMaxEchoStrength = 1.0F;

int shortItem(double value) {
    return static_cast<int>(wholeItem(value, kShortLow, kShortHigh));
}

int longItem(double value) {
    return static_cast<int>(wholeItem(value, kLongLow, kLongHigh));
}

float realItem(double value) {
    // NaN fails value == value and becomes 0. The clamp comes before the cast because a double
    // beyond float's range has no defined conversion.
    constexpr double kLimit = std::numeric_limits<float>::max();
    return (value == value) ? static_cast<float>(std::clamp(value, -kLimit, kLimit)) : 0.0F;
}

constexpr std::size_t kReservedItem = 1; // written 0, ignored when read

constexpr const char* kItemNames[kSettingsItemCount] = {"saveSettings",
                                                        "reserved",
                                                        "instru",
                                                        "srIdx",
                                                        "thaalamType",
                                                        "manualInstrument",
                                                        "manualPitch",
                                                        "srstr",
                                                        "font index",
                                                        "font size",
                                                        "volume position",
                                                        "show play block",
                                                        "loop",
                                                        "echoCount",
                                                        "echo delay",
                                                        "echoStrengths 0",
                                                        "echoStrengths 1",
                                                        "echoStrengths 2",
                                                        "echoStrengths 3",
                                                        "echoStrengths 4",
                                                        "play start point",
                                                        "return on stop",
                                                        "recentCount"};

// The items of line 1 as read, and a record of each that cannot be used as written.
class Items {
  public:
    Items(std::string_view line, StoredSettings& settings) : settings_(settings) {
        ItemReader reader(line);
        for (std::size_t k = 0; k < values_.size(); ++k) {
            std::optional<double> value = reader.number();
            if (!value) {
                complete_ = false;
                return;
            }
            values_[k] = *value;
            texts_[k] = shortestText(*value);
            if (!reader.lastWasNumber() && k != kReservedItem) {
                numeric_[k] = false;
                settings_.damaged = true;
                unusable(k, "");
            }
        }
    }
    bool complete() const { return complete_; }

    // A whole number within [low, high], or the usual value.
    int whole(std::size_t k, long long low, long long high, int usual) {
        int value = longItem(values_[k]);
        if (numeric_[k] && value >= low && value <= high) {
            return value;
        }
        unusable(k, texts_[k]);
        return usual;
    }
    // A whole number limited to [low, high]; the usual value for one that is no number.
    int limited(std::size_t k, int low, int high, int usual) {
        int value = shortItem(values_[k]);
        if (numeric_[k] && (value < low || value > high)) {
            unusable(k, texts_[k]);
        }
        return numeric_[k] ? std::clamp(value, low, high) : usual;
    }
    float real(std::size_t k, float low, float high, float usual, bool limit) {
        float value = realItem(values_[k]);
        if (numeric_[k] && value >= low && value <= high) {
            return value;
        }
        unusable(k, texts_[k]);
        return (numeric_[k] && limit) ? std::clamp(value, low, high) : usual;
    }
    double raw(std::size_t k) const { return values_[k]; }

  private:
    void unusable(std::size_t k, const std::string& what) {
        std::string text = std::string("item ") + std::to_string(k + 1) + " (" + kItemNames[k] +
                           ") " + (numeric_[k] ? what : std::string("not a number"));
        settings_.unusableItems.push_back(text);
    }

    StoredSettings& settings_;
    std::array<double, kSettingsItemCount> values_{};
    std::array<std::string, kSettingsItemCount> texts_{};
    std::array<bool, kSettingsItemCount> numeric_ = [] {
        std::array<bool, kSettingsItemCount> all{};
        all.fill(true);
        return all;
    }();
    bool complete_ = true;
};

// The lines of a text whose lines end in CR LF, LF or a CR alone.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

// The path of a recent-file line: its caption "&n. path" between the line's first and last
// double quote, so that a path holding a double quote reads back whole; empty for a damaged
// line.
std::optional<std::string> recentLine(std::string_view line) {
    std::size_t open = line.find('"');
    std::size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == open) {
        return std::nullopt;
    }
    std::string_view caption = line.substr(open + 1, close - open - 1);
    std::string path = pathOfCaption(caption);
    if (caption.size() < 5 || caption[0] != '&' || path.empty()) {
        return std::nullopt;
    }
    return path;
}

// The name of an input device line, empty for a damaged one.
std::optional<std::string> inputDeviceOf(std::string_view line) {
    std::size_t open = line.find('"');
    std::size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == open) {
        return std::nullopt;
    }
    std::string name;
    for (std::size_t k = open + 1; k < close; ++k) {
        if (line[k] != '\\') {
            name += line[k];
            continue;
        }
        char escaped = ++k < close ? line[k] : '\0';
        if (escaped != '\\' && escaped != 'r' && escaped != 'n') {
            return std::nullopt;
        }
        name += escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : '\\';
    }
    return name;
}

// A line holding one whole number within [low, high], or nothing.
std::optional<int> wholeLine(const std::vector<std::string_view>& lines, std::size_t line, int low,
                             int high) {
    if (line >= lines.size()) {
        return std::nullopt;
    }
    ItemReader reader(lines[line]);
    std::optional<double> value = reader.number();
    if (!value || !reader.lastWasNumber() || !(*value >= low && *value <= high) ||
        *value != std::floor(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

} // namespace

std::string inputDeviceLine(std::string_view name) {
    std::string line = "\"";
    for (char c : name) {
        line += c == '\\' ? "\\\\" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    }
    return line + "\"";
}

StoredSettings defaultSettings(const EchoSliderValues& sliders) {
    StoredSettings settings;
    settings.echoDelay = sliders.delay;
    for (std::size_t k = 0; k < settings.echoStrengths.size(); ++k) {
        // Sliders count in hundredths, the settings in fractions: 25 becomes 0.25.
        settings.echoStrengths[k] = static_cast<float>(sliders.strengths[k]) / 100;
    }
    return settings;
}

StoredSettings readSettingsText(std::string_view text, const EchoSliderValues& sliders) {
    StoredSettings defaults = defaultSettings(sliders);
    std::vector<std::string_view> lines = linesOf(text);
    StoredSettings s = defaults;
    Items items(lines.empty() ? std::string_view() : lines[0], s);
    if (!items.complete()) {
        defaults.damaged = true;
        return defaults;
    }
    s.fromFile = true;
    s.saveSettings = items.whole(0, 0, 1, defaults.saveSettings);
    s.instru = Instrument::fromStored(
                   items.whole(2, Instrument::kVeena, Instrument::kFlute2, defaults.instru))
                   .number();
    s.srIdx = items.limited(3, -3, 10, defaults.srIdx);
    s.thaalamType = items.whole(4, 0, 2, defaults.thaalamType);
    s.manualInstrument = items.limited(5, 0, 2, defaults.manualInstrument);
    s.manualPitch = items.limited(6, 0, 2, defaults.manualPitch);
    s.srstr = items.whole(7, 0, 9, defaults.srstr);
    s.fontIndex = items.whole(8, 0, 2, defaults.fontIndex);
    s.fontSize = items.real(9, 8.0F, 16.0F, defaults.fontSize, true);
    s.volumePosition = items.whole(10, -kShortHigh, kShortHigh, 0);
    s.showPlayBlock = items.whole(11, 0, 1, 0);
    s.loop = items.whole(12, 0, 1, 0);
    s.echoCount = items.raw(13) == 0 ? 0 : 4;
    if (items.raw(13) != 0) {
        items.whole(13, 4, 4, 4);
    }
    s.echoDelay = items.whole(14, 1, kMaxEchoDelay, sliders.delay);
    for (std::size_t k = 0; k < s.echoStrengths.size(); ++k) {
        s.echoStrengths[k] =
            items.real(15 + k, 0.0F, kMaxEchoStrength, defaults.echoStrengths[k], false);
    }
    s.playStartPoint = items.limited(20, 0, 1, 0);
    s.returnOnStop = items.limited(21, 0, 1, 0);
    int recentCount = items.limited(22, 0, RecentFiles::kCapacity, 0);

    // The recent files follow the items, up to the first damaged line.
    for (int k = 0; k < recentCount; ++k) {
        std::size_t line = 1 + static_cast<std::size_t>(k);
        std::optional<std::string> path =
            line < lines.size() ? recentLine(lines[line]) : std::nullopt;
        if (!path) {
            s.damaged = true;
            s.unusableItems.push_back("recent file line " + std::to_string(line + 1));
            break;
        }
        s.recentFiles.push_back(*path);
    }
    std::size_t contourLine = 1 + static_cast<std::size_t>(recentCount);
    std::optional<double> contour =
        contourLine < lines.size() ? ItemReader(lines[contourLine]).number() : std::nullopt;
    s.showContour = (contour && *contour == 1) ? 1 : 0;
    s.droneTuning = wholeLine(lines, contourLine + 1, 0, 2).value_or(defaults.droneTuning);
    std::optional<std::string> device =
        contourLine + 2 < lines.size() ? inputDeviceOf(lines[contourLine + 2]) : std::nullopt;
    s.inputDevice = device.value_or(defaults.inputDevice);
    s.octaveFold = wholeLine(lines, contourLine + 3, 0, 1).value_or(defaults.octaveFold);
    return s;
}

SettingsRead readSettingsFile(const std::string& path, const EchoSliderValues& sliders) {
    FileContent file = readRegularFile(path);
    if (file.error) {
        SettingsRead read{defaultSettings(sliders), std::nullopt};
        if (!file.error->missing()) {
            read.error = file.error;
            read.settings.damaged = true;
        }
        return read;
    }
    return {readSettingsText(file.bytes, sliders), std::nullopt};
}

std::string damagedSettingsPath(const std::string& path) {
    return path + ".bad";
}

FileResult keepDamagedSettings(const std::string& path, const SettingsRead& read) {
    if (!read.error) {
        FileContent file = readRegularFile(path);
        if (!file.error) {
            return writeFileSafely(damagedSettingsPath(path), file.bytes, LinkPolicy::Replace);
        }
    }
    if (::rename(path.c_str(), damagedSettingsPath(path).c_str()) != 0) {
        return fileErrorOf(errno);
    }
    return std::nullopt;
}

std::string damagedSettingsMessage(const std::string& path, const SettingsRead& read,
                                   const FileResult& kept) {
    if (!read.settings.damaged) {
        return "";
    }
    std::string why = read.error ? read.error->description : "it is damaged";
    std::string text = "The settings file " + path + " could not be read (" + why + ")";
    if (kept) {
        return text + " and could not be kept as " + damagedSettingsPath(path) + " (" +
               kept->description + "): the default settings apply, and it will not be replaced";
    }
    return text + ": it is kept as " + damagedSettingsPath(path) +
           ", and the settings it could not give take their defaults";
}

} // namespace melodra::workspace
