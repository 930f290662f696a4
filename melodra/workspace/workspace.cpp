#include "workspace.h"

#include "header.h"
#include "melodra/common/instrument.h"
#include "melodra/common/numbers.h"
#include "melodra/thaalam/manualbeat.h"
#include "melodra/wavexport/savewavchecks.h"

#include <algorithm>

namespace melodra::workspace {

Workspace::Workspace(const WorkspaceServices& services)
    : services(services),
      notationFile(DocumentParts{services.editor, services.tempoBox, services.messages,
                                 services.variantControls, services.melamLabels, services.view,
                                 services.recentMenu, melam, thaalam, document,
                                 [this] { announce(Change::Document); }}),
      compiler(compiler::ScaleRefs{melam, pitch, instru, veenaTone}, data) {
    scale::LoadNaturalScale(pitch);
}

void Workspace::applySettings(const StoredSettings& settings) {
    stored = settings;
    instru = Instrument::fromStored(settings.instru).number();
    srstr = settings.srstr;
    pitch.droneTuning = scale::droneTuningOf(settings.droneTuning);
    scale::SetSruthiRatio(pitch, settings.srIdx, instru);
    thaalam::setManualInstrument(thaalam, settings.manualInstrument, settings.srIdx);
    thaalam::setManualPitch(thaalam, settings.manualPitch, settings.srIdx);
    followDronePitch(settings.srIdx);
    thaalam::setThaalamType(thaalam, static_cast<thaalam::ThaalamType>(settings.thaalamType));
    echo.echoCount = settings.echoCount != 0 ? playback::kEchoTapsRendered : 0;
    for (int k = 0; k < playback::kEchoTaps; ++k) {
        echo.echoStrengths[k] = settings.echoStrengths[k];
    }
    playback::setEchoDelay(echo, settings.echoDelay);
    for (Change change :
         {Change::Scale, Change::Instrument, Change::Thaalam, Change::DroneVolume, Change::Echo}) {
        announce(change);
    }
}

void Workspace::addObserver(WorkspaceObserver& observer) {
    observers_.push_back(&observer);
}

void Workspace::removeObserver(WorkspaceObserver& observer) {
    std::erase(observers_, &observer);
}

void Workspace::announce(Change change) {
    // An observer may remove itself (or another) while it is told.
    std::vector<WorkspaceObserver*> told = observers_;
    for (WorkspaceObserver* observer : told) {
        if (std::ranges::find(observers_, observer) != observers_.end()) {
            observer->workspaceChanged(change);
        }
    }
}

namespace {

template <typename T> bool assign(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

void Workspace::setInstrument(int instrument) {
    if (assign(instru, instrument)) {
        announce(Change::Instrument);
    }
}

void Workspace::setVeenaTone(int tone) {
    if (assign(veenaTone, tone)) {
        announce(Change::Instrument);
    }
}

void Workspace::setDroneVolume(int volume) {
    if (assign(srstr, volume)) {
        announce(Change::DroneVolume);
    }
}

void Workspace::setVariants(const std::array<int, 7>& variants) {
    std::array<int, 7> before = melam.swVar;
    scale::SetMelamFromVariants(melam, variants);
    if (melam.swVar != before) {
        announce(Change::Scale);
    }
}

void Workspace::setTempo(double tempo) {
    if (assign(thaalam.samplesPerAksharam, thaalam::samplesPerAksharam(tempo, thaalam.nadai))) {
        announce(Change::Thaalam);
    }
}

void Workspace::followDronePitch(int srIdx) {
    thaalam::setBeatSoundOffsets(thaalam, srIdx);
    thaalam::updateManualBeatNote(thaalam, srIdx);
    announce(Change::Scale);
}

void Workspace::useTemperedScale(bool tempered) {
    if (tempered) {
        scale::LoadTemperedScale(pitch);
    } else {
        scale::LoadNaturalScale(pitch);
    }
    pitch.eqTemp = tempered;
    scale::SetSruthiRatio(pitch, pitch.srIdx, instru);
    announce(Change::Scale);
}

std::string Workspace::playText() const {
    return services.editor.text().substr(0, kPlayableBytes);
}

bool Workspace::playTextCut() const {
    return services.editor.text().size() > kPlayableBytes;
}

void Workspace::beginPlay(std::string_view playText, int playOffset) {
    services.pointer.setBusy(true);
    scale::SetMelamFromOptions(melam, services.variantControls, services.melamLabels,
                               services.messages);
    compiler::PreparedPlay prepared = compiler.PreparePlay(playText, playOffset);
    if (prepared.inserted > 0) {
        Editor& editor = services.editor;
        int selected = editor.selectionLength();
        if (selected > 0) {
            std::string all = editor.text();
            size_t start = std::min(static_cast<size_t>(editor.selectionStart()), all.size());
            size_t end = std::min(start + static_cast<size_t>(selected), all.size());
            editor.setText(all.substr(0, start) + prepared.dashedText + all.substr(end));
            editor.select(static_cast<int>(start), selected + prepared.inserted);
        } else {
            editor.setText(prepared.dashedText);
        }
    }
    scale::ReadVariantsFromOptions(melam, services.variantControls);
}

compiler::CompileInput Workspace::compileInput(bool windowAlive) const {
    return compiler::CompileInput{services.tempoBox.text(), 0,
                                  windowAlive ? services.runPendingEvents : nullptr};
}

void Workspace::showChanges(const compiler::InlineChanges& changes) {
    if (changes.tempoText) {
        services.tempoBox.setText(*changes.tempoText);
    }
    if (changes.tempoVisible) {
        services.tempoBox.setVisible(*changes.tempoVisible);
    }
    if (changes.melamNumberCleared) {
        services.melamLabels.setMelamNumber("");
    }
    if (changes.melam) {
        int n = *changes.melam;
        melam.melaStr = scale::MelamToVariants(n);
        scale::ApplyVariants(melam, services.variantControls);
        services.melamLabels.setMelamNumber(shortestText(n));
        services.melamLabels.setStatus("Melam " + signedText(n));
        announce(Change::Scale);
    }
}

void Workspace::showWarning() {
    if (!compiler.segments().warning.empty()) {
        services.messages.show(compiler.segments().warning);
    }
}

void Workspace::showResult(const compiler::CompileResult& result) {
    showChanges(result.changes);
    if (result.failing) {
        services.editor.select(result.failing->start, result.failing->length);
        services.pointer.setBusy(false);
        services.playControls.enablePlayButton();
    }
    if (result.message) {
        services.messages.show(result.message->text, result.message->title);
    }
}

int Workspace::compilePlay(std::string_view playText, int playOffset, bool windowAlive) {
    beginPlay(playText, playOffset);
    compiler::CompileResult result = compiler.PlayWhole(compileInput(windowAlive));
    showResult(result);
    services.pointer.setBusy(false);
    return result.status;
}

int Workspace::splitSegments(std::string_view playText) {
    int count = compiler.SplitSegments(playText);
    showWarning();
    return count;
}

void Workspace::prepareSegments(std::string_view playText, int playOffset) {
    beginPlay(playText, playOffset);
    compiler.SplitPlaySegments();
    showWarning();
}

int Workspace::compileSegment(int k) {
    const compiler::Segments& segments = compiler.segments();
    if (k >= 0 && k <= segments.count) {
        services.playControls.applySruthiRatio(segments.segInstr[static_cast<size_t>(k)]);
    }
    compiler::CompileResult result = compiler.CompileSegment(k, compileInput(true));
    showResult(result);
    return result.status;
}

void Workspace::showInlineChanges(std::string_view blockText) {
    showChanges(compiler::InlineChangesOf(blockText));
}

int Workspace::compileForExport() {
    return compilePlay(playText(), 0, false);
}

wavexport::ExportSource Workspace::exportSource(wavexport::BlockMixer* mixer) {
    return wavexport::ExportSource{data,    instru, pitch.srIdx,      srstr, echo, thaalam,
                                   buffers, mixer,  pitch.droneTuning};
}

bool Workspace::checkWavExport() {
    return wavexport::checkExportable(playText(), instru, services.tempoBox.tempo(),
                                      services.messages);
}

wavexport::ExportOutcome Workspace::exportWav(const std::string& output,
                                              wavexport::SoundEngine& engine,
                                              wavexport::BlockMixer* mixer) {
    wavexport::SaveWavSteps steps{nullptr, [&output] { return std::optional<std::string>(output); },
                                  [this] { return compileForExport(); }};
    return wavexport::saveWav(steps, exportSource(mixer), engine, services.messages);
}

} // namespace melodra::workspace
