#include "notationfile.h"

#include "itemreader.h"
#include "melodra/common/numbers.h"
#include "melodra/common/textlines.h"
#include "melodra/thaalam/settings.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace melodra::workspace {

namespace {

// savefile puts this after the text and openfile takes one off again, so repeated saving and
// loading adds no lines.
constexpr const char* kLineEnd = "\r\n";

constexpr const char* kOlderFormatMessage =
    "The mdr file is from the older version, thaalam data not incorporated.\n"
    " Auto-Thaalam if required has to be set using Thaalam menu.\n"
    "If Thaalam is not to start at the beginning of the file $ symbols to be added.\n"
    "No other modification is required";
constexpr const char* kInvalidMelamNumber =
    "Invalid mela data: set the melam correctly before playing";
constexpr const char* kInvalidTempo = "Invalid tempo data: set the tempo correctly before playing";
constexpr const char* kInvalidTempoCommandLine =
    "Invalid tempo data: set tempo correctly before playing";
constexpr const char* kInvalidMelamCode =
    "Invalid Mela data: set the melam correctly before playing";
constexpr const char* kTooLong = "File too long. Only first 28000 bytes will play";
constexpr const char* kTooLongOpen = "File too long. Only first 28000 characters will play";
constexpr const char* kUnrepresentableName =
    "The filename appears to be in UNICODE. Please copy the file and rename with ordinary "
    "characters and open the renamed file";

const FileError kHeaderEndsEarly{ENODATA, "The file ends inside its header"};

std::string notFound(const std::string& path) {
    return "File " + path + " not found";
}

int tempoOfBox(const TempoBox& box) {
    return static_cast<int>(wholeItem(leadingNumber(box.text()), -99999, 99999));
}

} // namespace

std::optional<FileError> NotationFile::savefile(const std::string& path) {
    int tempo = tempoOfBox(parts.tempoBox);
    if (tempo >= 1000) {
        tempo = 999;
        parts.tempoBox.setText("999");
    }
    scale::ReadVariantsFromOptions(parts.melam, parts.variantControls);
    const thaalam::ThaalamSettings& beats = parts.thaalam;
    HeaderValues values{parts.melam.melaStr, tempo, beats.nadai, beats.jathi, beats.talaIndex, {}};
    int length = std::clamp(beats.patternLength, 0, static_cast<int>(thaalam::kPatternCapacity));
    values.pattern.assign(beats.beatPattern.begin(), beats.beatPattern.begin() + length);

    std::optional<FileError> error =
        writeFileSafely(path, headerText(values) + parts.editor.text() + kLineEnd);
    if (!error) {
        parts.document.docModified = false;
        parts.view.showSavedState(true);
    }
    return error;
}

bool NotationFile::openFromDialog(const std::string& path, bool nameRepresentable) {
    if (!nameRepresentable) {
        parts.messages.show(kUnrepresentableName);
        return false;
    }
    return openfile(path, EntryPoint::Open);
}

bool NotationFile::openRecent(int entry) {
    const std::vector<std::string>& paths = parts.document.recentFiles.paths();
    if (entry < 0 || entry >= static_cast<int>(paths.size())) {
        return false;
    }
    std::string path = paths[entry]; // the list changes while the file loads
    return openfile(path, EntryPoint::Recent, entry);
}

bool NotationFile::openLesson(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        parts.messages.show(notFound(path));
        return false;
    }
    return openfile(path, EntryPoint::Lesson);
}

// One quote is taken off each end, independently of the other. The second empty check matters for
// a lone quote, which leaves nothing for back() to look at.
bool NotationFile::openCommandLine(std::string_view commandLine) {
    if (!commandLine.empty() && commandLine.front() == '"') {
        commandLine.remove_prefix(1);
    }
    if (!commandLine.empty() && commandLine.back() == '"') {
        commandLine.remove_suffix(1);
    }
    return openfile(std::string(commandLine), EntryPoint::CommandLine);
}

void NotationFile::addRecent(const std::string& path) {
    parts.document.recentFiles.add(path);
    parts.recentMenu.showRecent(parts.document.recentFiles.captions());
}

void NotationFile::removeRecent(int entry) {
    parts.document.recentFiles.remove(entry);
    parts.recentMenu.showRecent(parts.document.recentFiles.captions());
}

void NotationFile::reportFailure(EntryPoint entryPoint, const std::string& path,
                                 const FileError& error, int recentEntry) {
    switch (entryPoint) {
    case EntryPoint::Open:
    case EntryPoint::Lesson:
        parts.messages.show(error.description);
        break;
    case EntryPoint::Recent:
        if (error.missing()) {
            parts.messages.show(notFound(path), kMelodraTitle);
            removeRecent(recentEntry);
        } else {
            parts.messages.show("Error No. " + signedText(error.number) + "  " + error.description);
        }
        break;
    case EntryPoint::CommandLine:
        parts.messages.show(signedText(error.number) + " " + error.description);
        break;
    }
}

void NotationFile::showCheckMessage(EntryPoint entryPoint, HeaderCheck check) {
    switch (check) {
    case HeaderCheck::InvalidMelamNumber:
        parts.messages.show(kInvalidMelamNumber, kMelodraTitle);
        break;
    case HeaderCheck::InvalidTempo:
        parts.messages.show(entryPoint == EntryPoint::CommandLine ? kInvalidTempoCommandLine
                                                                  : kInvalidTempo,
                            kMelodraTitle);
        break;
    case HeaderCheck::InvalidMelamCode:
        if (entryPoint == EntryPoint::Recent || entryPoint == EntryPoint::CommandLine) {
            parts.messages.show(kInvalidMelamCode, kMelodraTitle);
        } else {
            parts.messages.show(kInvalidMelamCode);
        }
        break;
    case HeaderCheck::Passed:
        break;
    }
}

// A type other than Auto stays as it is, since this is meant for files that give Auto no pattern
// to follow.
void NotationFile::dropAutoThaalam() {
    if (parts.thaalam.thaalamType == thaalam::ThaalamType::Auto) {
        thaalam::setThaalamType(parts.thaalam, thaalam::ThaalamType::None);
        parts.view.showThaalamType(thaalam::ThaalamType::None);
    }
}

// Runs after the check has passed and after openfile has stored nadai, which the beat spacing
// depends on.
void NotationFile::applyHeader(const HeaderItems& items) {
    thaalam::ThaalamSettings& beats = parts.thaalam;
    parts.melam.number = scale::VariantsToMelam(candidateCode(items.melamNumber));
    // The melam's own digits: a ma digit other than 1 or 2 still names a melam, but as a
    // variant it would index past the pitch tables.
    parts.melam.melaStr = scale::MelamToVariants(parts.melam.number);
    // The box's own change handling has the last word on the beat spacing.
    beats.samplesPerAksharam =
        thaalam::samplesPerAksharam(static_cast<double>(items.tempo), beats.nadai);
    parts.tempoBox.setText(std::to_string(items.tempo));
    // A longer pattern keeps its first elements; the text still starts after all of it.
    std::vector<int> pattern =
        patternElements(std::string_view(items.patternText).substr(0, thaalam::kPatternCapacity));
    std::copy(pattern.begin(), pattern.end(), beats.beatPattern.begin());
    beats.patternLength = static_cast<int>(pattern.size());
    // Pattern beats count as active in Auto alone. An empty pattern gives a count of 0 in any
    // case, and Auto is then switched to None.
    beats.activeBeatCount =
        beats.thaalamType == thaalam::ThaalamType::Auto ? beats.patternLength : 0;
    if (beats.patternLength == 0) {
        dropAutoThaalam();
    }
}

bool NotationFile::openfile(const std::string& path, EntryPoint entryPoint, int recentEntry) {
    FileContent file = readRegularFile(path);
    if (file.error) {
        reportFailure(entryPoint, path, *file.error, recentEntry);
        return false;
    }
    if (longestLine(file.bytes) > kLongestEditorLine) {
        parts.messages.show(kLineTooLongMessage, kMelodraTitle);
        return false;
    }
    thaalam::ThaalamSettings& beats = parts.thaalam;
    HeaderItems items = readHeaderItems(file.bytes);
    beats.nadai = items.nadai.value_or(beats.nadai);
    beats.jathi = items.jathi.value_or(beats.jathi);
    beats.talaIndex = items.talaIndex.value_or(beats.talaIndex);
    if (items.complete && !items.currentFormat) {
        parts.messages.show(kOlderFormatMessage);
        beats.activeBeatCount = 0;
        dropAutoThaalam();
    }
    if (!items.complete) {
        reportFailure(entryPoint, path, kHeaderEndsEarly, recentEntry);
        return false;
    }

    HeaderCheck check = checkHeader(items);
    lastHeaderCheck_ = check;
    showCheckMessage(entryPoint, check);
    if (check == HeaderCheck::Passed) {
        applyHeader(items);
    }

    std::size_t offset = std::min(bodyOffset(items, check), file.bytes.size());
    if (file.bytes.size() > kPlayableBytes) {
        parts.messages.show(entryPoint == EntryPoint::Open ? kTooLongOpen : kTooLong,
                            kMelodraTitle);
    }
    std::string text = file.bytes.substr(offset);
    // The writer ends every file with this one line end; it is not part of the text.
    if (text.ends_with(kLineEnd)) {
        text.resize(text.size() - 2);
    }

    parts.editor.setText(text);
    parts.document.docModified = false;
    parts.view.showSavedState(true);
    scale::ApplyVariants(parts.melam, parts.variantControls);
    parts.melamLabels.setMelamNumber(signedText(parts.melam.number));
    parts.document.docPath = path;
    parts.view.setCaption("Melodra - " + path);
    addRecent(path);
    parts.document.restoreText.clear();
    parts.tempoBox.setVisible(true);
    parts.view.documentLoaded();
    parts.loaded();
    return true;
}

} // namespace melodra::workspace
