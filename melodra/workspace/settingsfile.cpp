#include "settingsfile.h"

#include "fileio.h"
#include "itemreader.h"
#include "melodra/common/instrument.h"
#include "recentfiles.h"

#include <algorithm>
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

// A value outside what its use can take reads as the usual one.
int orDefault(int value, long long low, long long high, int usual) {
    return (value >= low && value <= high) ? value : usual;
}

float realItem(double value) {
    constexpr double kLimit = std::numeric_limits<float>::max();
    return (value == value) ? static_cast<float>(std::clamp(value, -kLimit, kLimit)) : 0.0F;
}

// The path of a recent-file line: its quoted caption without "&n. ".
std::string recentLine(std::string_view rest) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    ItemReader reader(line);
    std::optional<std::string> caption = reader.quoted();
    return caption ? pathOfCaption(*caption) : std::string();
}

} // namespace

StoredSettings defaultSettings(const EchoSliderValues& sliders) {
    StoredSettings settings;
    settings.echoDelay = sliders.delay;
    for (std::size_t k = 0; k < settings.echoStrengths.size(); ++k) {
        settings.echoStrengths[k] = static_cast<float>(sliders.strengths[k]) / 100;
    }
    return settings;
}

StoredSettings readSettingsText(std::string_view text, const EchoSliderValues& sliders) {
    StoredSettings defaults = defaultSettings(sliders);
    ItemReader reader(text);
    std::array<double, kSettingsItemCount> items{};
    for (double& item : items) {
        std::optional<double> value = reader.number();
        if (!value) {
            return defaults;
        }
        item = *value;
    }

    StoredSettings s;
    s.fromFile = true;
    s.saveSettings = shortItem(items[0]);
    s.instru = Instrument::fromStored(longItem(items[2])).number();
    s.srIdx = std::clamp(shortItem(items[3]), -3, 10);
    s.thaalamType = shortItem(items[4]);
    s.manualInstrument = std::clamp(shortItem(items[5]), 0, 2);
    s.manualPitch = std::clamp(shortItem(items[6]), 0, 2);
    s.srstr = orDefault(longItem(items[7]), 0, 9, defaults.srstr);
    s.fontIndex = orDefault(shortItem(items[8]), 0, 2, defaults.fontIndex);
    s.fontSize = std::clamp(realItem(items[9]), 8.0F, 16.0F);
    s.volumePosition = orDefault(shortItem(items[10]), -kShortHigh, kShortHigh, 0);
    s.showPlayBlock = orDefault(shortItem(items[11]), 0, 1, 0);
    s.loop = orDefault(shortItem(items[12]), 0, 1, 0);
    s.echoCount = longItem(items[13]) != 0 ? 4 : 0;
    int delay = shortItem(items[14]);
    s.echoDelay = (delay >= 1 && delay <= kMaxEchoDelay) ? delay : sliders.delay;
    for (std::size_t k = 0; k < s.echoStrengths.size(); ++k) {
        float strength = realItem(items[15 + k]);
        bool usable = strength >= 0 && strength <= kMaxEchoStrength;
        s.echoStrengths[k] = usable ? strength : defaults.echoStrengths[k];
    }
    s.playStartPoint = std::min(shortItem(items[20]), 1);
    s.returnOnStop = std::min(shortItem(items[21]), 1);
    int recentCount = std::clamp(shortItem(items[22]), 0, RecentFiles::kCapacity);

    // The recent files start on the line after the items.
    std::size_t lineEnd = reader.position();
    if (lineEnd == 0 || text[lineEnd - 1] != '\n') {
        lineEnd = text.find('\n', lineEnd);
    } else {
        --lineEnd;
    }
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
    for (int k = 0; k < recentCount; ++k) {
        s.recentFiles.push_back(recentLine(rest));
        std::size_t next = rest.find('\n');
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    std::optional<double> contour = ItemReader(rest.substr(0, rest.find('\n'))).number();
    s.showContour = (contour && *contour == 1) ? 1 : 0;
    return s;
}

StoredSettings readSettingsFile(const std::string& path, const EchoSliderValues& sliders) {
    FileContent file = readWholeFile(path);
    if (file.error) {
        return defaultSettings(sliders);
    }
    return readSettingsText(file.bytes, sliders);
}

} // namespace melodra::workspace
