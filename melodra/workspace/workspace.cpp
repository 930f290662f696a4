#include "workspace.h"

#include "header.h"
#include "melodra/thaalam/manualbeat.h"
#include "melodra/wavexport/savewavchecks.h"

namespace melodra::workspace {

Workspace::Workspace(const WorkspaceServices& services)
    : services(services),
      notationFile(DocumentParts{services.editor, services.tempoBox, services.messages,
                                 services.variantControls, services.melamLabels, services.view,
                                 services.recentMenu, melam, thaalam, document}),
      compiler(compiler::ScaleRefs{melam, pitch, instru, veenaTone}, data,
               compiler::CompileServices{services.messages, services.editor, services.pointer,
                                         services.tempoBox, services.melamLabels,
                                         services.variantControls, services.playControls,
                                         services.runPendingEvents}) {
    scale::LoadNaturalScale(pitch);
}

void Workspace::applySettings(const StoredSettings& settings) {
    stored = settings;
    instru = settings.instru == 2 ? 0 : settings.instru;
    srstr = settings.srstr;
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
}

void Workspace::followDronePitch(int srIdx) {
    thaalam::setBeatSoundOffsets(thaalam, srIdx);
    thaalam::updateManualBeatNote(thaalam, srIdx);
}

void Workspace::useTemperedScale(bool tempered) {
    if (tempered) {
        scale::LoadTemperedScale(pitch);
    } else {
        scale::LoadNaturalScale(pitch);
    }
    pitch.eqTemp = tempered;
    scale::SetSruthiRatio(pitch, pitch.srIdx, instru);
}

std::string Workspace::playText() const {
    return services.editor.text().substr(0, kPlayableBytes);
}

bool Workspace::playTextCut() const {
    return services.editor.text().size() > kPlayableBytes;
}

int Workspace::compileForExport() {
    compiler.wavExportMode = true;
    int status = compiler.PlayWhole(playText(), 0);
    compiler.wavExportMode = false;
    return status;
}

bool Workspace::checkWavExport() {
    return wavexport::checkExportable(playText(), instru, services.tempoBox.tempo(),
                                      services.messages);
}

wavexport::ExportOutcome Workspace::exportWav(const std::string& output,
                                              wavexport::SoundEngine& engine,
                                              wavexport::BlockMixer* mixer) {
    if (!wavexport::checkWavName(output, services.messages) ||
        compileForExport() != compiler::kCompileDone) {
        return wavexport::ExportOutcome::Failed;
    }
    wavexport::ExportSource source{data, instru, pitch.srIdx, srstr, echo, thaalam, buffers, mixer};
    return wavexport::writeWav(source, engine, output, services.messages);
}

} // namespace melodra::workspace
