#include "settingswriter.h"

#include "itemreader.h"
#include "melodra/common/filelength.h"
#include "melodra/common/numbers.h"
#include "melodra/common/regularfile.h"
#include "melodra/common/safefile.h"
#include "recentfiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <optional>

namespace melodra::workspace {

namespace {

// Reals as the settings file has always had them: no zero before the decimal point.
std::string realText(float value) {
    std::string text = shortestText(value);
    if (text.starts_with("0.")) {
        text.erase(0, 1);
    } else if (text.starts_with("-0.")) {
        text.erase(1, 1);
    }
    return text;
}

// A settings folder that could not be made (ENOENT, ENOTDIR) cannot be written either.
bool isReadOnlyError(const FileError& error) {
    switch (error.number) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case ENODEV:
    case ENXIO:
    case EIO:
        return true;
    default:
        return false;
    }
}

int whole(double value) {
    constexpr double kLimit = 2147483647.0;
    return value == value ? static_cast<int>(roundHalfEven(std::clamp(value, -kLimit, kLimit))) : 0;
}

float real(double value) {
    constexpr double kLimit = 3.0e38;
    return value == value ? static_cast<float>(std::clamp(value, -kLimit, kLimit)) : 0.0F;
}

// The 23 items of a stored file, as read back without the start-up checks; empty when the
// file ends before them.
std::optional<StoredSettings> storedItems(std::string_view text, const StoredSettings& current) {
    ItemReader reader(text);
    std::array<double, kSettingsItemCount> items{};
    for (double& item : items) {
        std::optional<double> value = reader.number();
        if (!value) {
            return std::nullopt;
        }
        item = *value;
    }
    StoredSettings s = current;
    s.saveSettings = whole(items[0]);
    s.instru = whole(items[2]);
    s.srIdx = whole(items[3]);
    s.thaalamType = whole(items[4]);
    s.manualInstrument = whole(items[5]);
    s.manualPitch = whole(items[6]);
    s.srstr = whole(items[7]);
    s.fontIndex = whole(items[8]);
    s.fontSize = real(items[9]);
    s.volumePosition = whole(items[10]);
    s.showPlayBlock = whole(items[11]);
    s.loop = whole(items[12]);
    s.echoCount = whole(items[13]);
    s.echoDelay = whole(items[14]);
    for (std::size_t k = 0; k < s.echoStrengths.size(); ++k) {
        s.echoStrengths[k] = real(items[15 + k]);
    }
    s.playStartPoint = whole(items[20]);
    s.returnOnStop = whole(items[21]);
    s.recentFiles.resize(std::min<std::size_t>(
        std::clamp(whole(items[22]), 0, RecentFiles::kCapacity), current.recentFiles.size()));
    s.showContour = readSettingsText(text, EchoSliderValues{}).showContour;
    return s;
}

} // namespace

std::string settingsText(const StoredSettings& v, int recentLines) {
    int recent = std::clamp(recentLines, 0, static_cast<int>(v.recentFiles.size()));
    std::vector<std::string> items = {
        std::to_string(v.saveSettings),   "0",
        std::to_string(v.instru),         std::to_string(v.srIdx),
        std::to_string(v.thaalamType),    std::to_string(v.manualInstrument),
        std::to_string(v.manualPitch),    std::to_string(v.srstr),
        std::to_string(v.fontIndex),      realText(v.fontSize),
        std::to_string(v.volumePosition), std::to_string(v.showPlayBlock),
        std::to_string(v.loop),           std::to_string(v.echoCount),
        std::to_string(v.echoDelay)};
    for (float strength : v.echoStrengths) {
        items.push_back(realText(strength));
    }
    items.push_back(std::to_string(v.playStartPoint));
    items.push_back(std::to_string(v.returnOnStop));
    items.push_back(std::to_string(recent));

    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ",") + item;
    }
    text += "\r\n";
    for (int k = 0; k < recent; ++k) {
        text += "\"" + recentCaption(k, v.recentFiles[k]) + "\"\r\n";
    }
    // Written only when shown, so that a run that never shows it leaves the file as it was.
    if (v.showContour == 1) {
        text += "1\r\n";
    }
    return text;
}

void writeSettingsAtShutdown(const std::string& path, const StoredSettings& current,
                             Messages& messages) {
    StoredSettings values = current;
    if (current.saveSettings == 0 && fileLength(path) >= 0) {
        FileContent stored = readRegularFile(path);
        std::optional<StoredSettings> kept;
        if (!stored.error) {
            kept = storedItems(stored.bytes, current);
        }
        if (kept) {
            values = *kept;
        }
        values.saveSettings = 0;
    }
    std::optional<FileError> error =
        writeFileSafely(path, settingsText(values, static_cast<int>(values.recentFiles.size())));
    if (!error) {
        return;
    }
    if (isReadOnlyError(*error)) {
        messages.show(kReadOnlySettingsMessage);
    } else {
        messages.show(signedText(error->number) + " " + error->description);
    }
}

} // namespace melodra::workspace
