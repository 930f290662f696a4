#include "exportrun.h"

#include "melodra/compiler/compiler.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/settingsfile.h"
#include "playdatalisting.h"
#include "strokemixer.h"

#include <filesystem>
#include <memory>

namespace melodra::mdr2wav {

namespace {

namespace fs = std::filesystem;

workspace::StoredSettings storedSettings(const Options& options) {
    workspace::EchoSliderValues sliders;
    if (options.settingsFile.empty()) {
        return workspace::defaultSettings(sliders);
    }
    return workspace::readSettingsFile(options.settingsFile, sliders);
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
    applySettings(w, stored, options);
    if (!loadNotation(w, options.input)) {
        return kExitRefused;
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
    thaalam::StrokeSynth synth;
    StrokeMixer strokes(synth, w.thaalam);
    bool withStrokes = options.strokes && w.thaalam.thaalamType == thaalam::ThaalamType::Manual;
    if (withStrokes && !synth.open()) {
        messages.show("Manual thaalam strokes cannot sound: " + synth.failure() +
                      ". The wav file will not have them");
        withStrokes = false;
        warned = true;
    }
    wavexport::ExportOutcome outcome =
        w.exportWav(options.output, engine, withStrokes ? &strokes : nullptr);
    if (outcome == wavexport::ExportOutcome::Failed) {
        return kExitRefused;
    }
    warned = warned || outcome == wavexport::ExportOutcome::WrittenWithoutSounds ||
             w.playTextCut() || w.compiler.cutAtLimit();
    return warned ? kExitWarning : kExitSuccess;
}

} // namespace melodra::mdr2wav
