#include "settingswriter.h"

#include "itemreader.h"
#include "melodra/common/numbers.h"
#include "melodra/common/regularfile.h"
#include "melodra/common/safefile.h"
#include "recentfiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace melodra::workspace {

namespace {

// Reals as the settings file has always had them: no zero before the decimal point.
std::string realText(float value) {
    // 0.25 becomes .25 and -0.5 becomes -.5, where erasing at position 1 keeps the sign; 11 stays
    // as it is.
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

// A settings file whose mode allows no writing is the user's word that it stays as it is.
bool isWriteProtected(const std::string& path) {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           (named.st_mode & 0222) == 0;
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
    // Each line after the recent files is written only while it or a later one differs from its
    // default, so that a run that never changes them leaves the file as it was.
    const StoredSettings defaults;
    const std::string lines[] = {std::to_string(v.showContour), std::to_string(v.droneTuning),
                                 inputDeviceLine(v.inputDevice), std::to_string(v.octaveFold)};
    const bool changed[] = {
        v.showContour != defaults.showContour, v.droneTuning != defaults.droneTuning,
        v.inputDevice != defaults.inputDevice, v.octaveFold != defaults.octaveFold};
    std::size_t count = std::size(changed);
    while (count > 0 && !changed[count - 1]) {
        --count;
    }
    for (std::size_t k = 0; k < count; ++k) {
        text += lines[k] + "\r\n";
    }
    return text;
}

void writeSettingsAtShutdown(const std::string& path, const StoredSettings& current,
                             Messages& messages) {
    if (isWriteProtected(path)) {
        messages.show(kReadOnlySettingsMessage);
        return;
    }
    // A file that could not be used is kept before anything replaces it; one that cannot be
    // kept is not replaced.
    SettingsRead stored = readSettingsFile(path, EchoSliderValues{});
    if (stored.settings.damaged && keepDamagedSettings(path, stored)) {
        messages.show(kReadOnlySettingsMessage);
        return;
    }
    StoredSettings values = current;
    if (current.saveSettings == 0) {
        // The stored items stay, each as valid as reading made it; the recent files are this
        // run's, as many as were stored.
        if (stored.settings.fromFile) {
            std::size_t recent =
                std::min(stored.settings.recentFiles.size(), current.recentFiles.size());
            values = stored.settings;
            values.recentFiles.assign(current.recentFiles.begin(),
                                      current.recentFiles.begin() + static_cast<long>(recent));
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
