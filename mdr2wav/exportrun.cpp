#include "exportrun.h"

#include "melodra/common/safefile.h"
#include "melodra/common/samplerate.h"
#include "melodra/compiler/compiler.h"
#include "melodra/compiler/segments.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/settingsfile.h"
#include "playdatalisting.h"
#include "strokemixer.h"

#include <filesystem>
#include <memory>
#include <sstream>

namespace melodra::mdr2wav {

namespace {

namespace fs = std::filesystem;

workspace::StoredSettings storedSettings(const Options& options) {
    workspace::EchoSliderValues sliders;
    if (options.settingsFile.empty()) {
        return workspace::defaultSettings(sliders);
    }
    return workspace::readSettingsFile(options.settingsFile, sliders).settings;
}

// The settings file first, then what the command line says.
void applySettings(workspace::Workspace& w, workspace::StoredSettings stored, const Options& o) {
    stored.instru = o.instru.value_or(stored.instru);
    stored.srstr = o.srstr.value_or(stored.srstr);
    stored.srIdx = o.srIdx.value_or(stored.srIdx);
    stored.thaalamType = o.thaalamType.value_or(stored.thaalamType);
    stored.echoCount = o.echoOn.value_or(stored.echoCount != 0) ? 1 : 0;
    stored.echoDelay = o.echoDelayMs.value_or(stored.echoDelay);
    w.applySettings(stored);
    w.useTemperedScale(o.tempered.value_or(false));
    w.veenaTone = o.veenaTone.value_or(0);
}

bool loadNotation(workspace::Workspace& w, const std::string& path) {
    return w.notationFile.openCommandLine(path) &&
           w.notationFile.lastHeaderCheck() == workspace::HeaderCheck::Passed;
}

// The pitch track of the loaded text, the numbers the window's contour view draws.
int writePitchTrackFile(const workspace::Workspace& w, const std::string& path,
                        Messages& messages) {
    contour::ContourCompiler compiler(&messages);
    std::optional<contour::Contour> track =
        compiler.compile(w, w.services.editor.text(), w.services.tempoBox.text());
    if (!track) {
        return kExitRefused; // the compile said why
    }
    std::ostringstream csv;
    contour::writePitchTrack(csv, *track, kSampleRate, compiler.saHz(), compiler.swaras());
    if (std::optional<FileError> error = writeFileSafely(path, csv.str())) {
        messages.show("Cannot write " + path + ": " + error->description);
        return kExitRefused;
    }
    return w.playTextCut() ? kExitWarning : kExitSuccess;
}

} // namespace

int runExport(const Options& options, wavexport::SoundEngine& engine, Messages& messages,
              std::FILE* listing) {
    if (!options.settingsFile.empty() && !fs::is_regular_file(options.settingsFile)) {
        messages.show("Unable to open settings file " + options.settingsFile);
        return kExitRefused;
    }
    RecordingMessages recording(messages);
    auto headless = std::make_unique<workspace::HeadlessWorkspace>(recording);
    workspace::Workspace& w = headless->workspace;
    workspace::StoredSettings stored = storedSettings(options);
    bool warned = false;
    if (!options.settingsFile.empty() && !stored.fromFile) {
        messages.show("Settings file " + options.settingsFile +
                      " could not be used: the defaults apply");
        warned = true;
    }
    for (const std::string& item : stored.unusableItems) {
        messages.show("Settings file " + options.settingsFile + ", " + item +
                      ": not usable, so the setting is limited or takes its default");
        warned = true;
    }
    applySettings(w, stored, options);
    if (!loadNotation(w, options.input)) {
        return kExitRefused;
    }
    if (!options.pitchTrack.empty()) {
        int status = writePitchTrackFile(w, options.pitchTrack, recording);
        return (status == kExitSuccess && warned) ? kExitWarning : status;
    }
    if (options.playData) {
        recording.recorded.clear();
        int status = w.compileForExport();
        std::fputs(playDataListing(status, w.data, recording.recorded).c_str(), listing);
        return status == compiler::kCompileDone ? kExitSuccess : kExitRefused;
    }
    if (!w.checkWavExport()) {
        return kExitRefused;
    }
    StrokeMixer strokes(w.thaalam);
    bool withStrokes = options.strokes && w.thaalam.thaalamType == thaalam::ThaalamType::Manual;
    if (withStrokes && !strokes.open(fs::current_path().string())) {
        messages.show("Manual thaalam strokes cannot sound: " + strokes.failure() +
                      ". The wav file will not have them");
        withStrokes = false;
        warned = true;
    }
    wavexport::ExportOutcome outcome =
        w.exportWav(options.output, engine, withStrokes ? &strokes : nullptr);
    if (outcome == wavexport::ExportOutcome::Failed) {
        return kExitRefused;
    }
    // Notes after a "{" that no "}" closes do not play: the piece is written short of its text.
    warned = warned ||
             compiler::braceFault(w.services.editor.text()) != compiler::BraceFault::None ||
             outcome == wavexport::ExportOutcome::WrittenWithoutSounds || w.playTextCut() ||
             w.compiler.cutAtLimit();
    return warned ? kExitWarning : kExitSuccess;
}

} // namespace melodra::mdr2wav
