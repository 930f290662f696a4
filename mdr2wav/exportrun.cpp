#include "exportrun.h"

#include "headless.h"
#include "melodra/common/notecount.h"
#include "melodra/compiler/compiler.h"
#include "melodra/compiler/headless.h"
#include "melodra/playback/audiobuffers.h"
#include "melodra/playback/echosettings.h"
#include "melodra/wavexport/savewavchecks.h"
#include "melodra/wavexport/wrtwav2.h"
#include "melodra/workspace/settingsfile.h"
#include "playdatalisting.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace melodra::mdr2wav {

namespace {

namespace fs = std::filesystem;

// Everything the main window would own for one export.
struct Session {
    scale::MelamState melam;
    scale::PitchState pitch;
    thaalam::ThaalamSettings thaalam;
    playback::EchoSettings echo;
    int instru = 3;
    int veenaTone = 0;
    int srstr = 5;

    compiler::MemoryEditor editor;
    MemoryTempoBox tempoBox{thaalam};
    compiler::MemoryVariantControls variantControls;
    compiler::SilentMelamLabels melamLabels;
    compiler::SilentPointer pointer;
    SilentDocumentView view;
    SilentRecentMenu recentMenu;
    workspace::DocumentState document;
    compiler::SilentPlayControls playControls{pitch};
    compiler::PlayData data;
};

workspace::StoredSettings storedSettings(const Options& options) {
    workspace::EchoSliderValues sliders;
    if (options.settingsFile.empty()) {
        return workspace::defaultSettings(sliders);
    }
    return workspace::readSettingsFile(options.settingsFile, sliders);
}

// The settings file first, then what the command line says.
void applySettings(Session& s, const workspace::StoredSettings& stored, const Options& o) {
    s.instru = o.instru.value_or(stored.instru == 2 ? 0 : stored.instru);
    s.veenaTone = o.veenaTone.value_or(0);
    s.srstr = o.srstr.value_or(stored.srstr);
    if (o.tempered.value_or(false)) {
        scale::LoadTemperedScale(s.pitch);
        s.pitch.eqTemp = true;
    } else {
        scale::LoadNaturalScale(s.pitch);
    }
    int srIdx = o.srIdx.value_or(stored.srIdx);
    scale::SetSruthiRatio(s.pitch, srIdx, s.instru);
    thaalam::setBeatSoundOffsets(s.thaalam, srIdx);
    thaalam::setThaalamType(
        s.thaalam, static_cast<thaalam::ThaalamType>(o.thaalamType.value_or(stored.thaalamType)));
    s.echo.echoCount = o.echoOn.value_or(stored.echoCount != 0) ? playback::kEchoTapsRendered : 0;
    for (int k = 0; k < playback::kEchoTaps; ++k) {
        s.echo.echoStrengths[k] = stored.echoStrengths[k];
    }
    playback::setEchoDelay(s.echo, o.echoDelayMs.value_or(stored.echoDelay));
}

bool loadNotation(Session& s, const std::string& path, Messages& messages) {
    workspace::DocumentParts parts{s.editor,      s.tempoBox, messages,     s.variantControls,
                                   s.melamLabels, s.view,     s.recentMenu, s.melam,
                                   s.thaalam,     s.document};
    workspace::NotationFile file(parts);
    if (!file.openCommandLine(path)) {
        return false;
    }
    return file.lastHeaderCheck() == workspace::HeaderCheck::Passed;
}

std::unique_ptr<compiler::Compiler> makeCompiler(Session& s, Messages& messages) {
    compiler::ScaleRefs scale{s.melam, s.pitch, s.instru, s.veenaTone};
    compiler::CompileServices services{messages,      s.editor,          s.pointer,      s.tempoBox,
                                       s.melamLabels, s.variantControls, s.playControls, [] {}};
    auto compiler = std::make_unique<compiler::Compiler>(scale, s.data, services);
    compiler->wavExportMode = true;
    return compiler;
}

// The checks of the Save Wav command before anything is compiled.
bool checkExportable(Session& s, const std::string& text, const std::string& output,
                     Messages& messages) {
    compiler::Segments segments;
    if (compiler::SplitSegments(text, s.instru, segments, messages) > 0) {
        messages.show(wavexport::kInstrumentChangeRefusal);
        return false;
    }
    float seconds = GetAksh(text, s.tempoBox.tempo()).totalSeconds;
    wavexport::WavEstimate estimate = wavexport::estimateWav(seconds);
    return wavexport::checkSomethingToSave(estimate, messages) &&
           wavexport::confirmExport(seconds, estimate, messages) &&
           wavexport::checkWavName(output, messages);
}

// A file beside the output that takes the render until it is whole.
std::string temporaryBeside(const std::string& output) {
    std::string pattern = output + ".partXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

int writeWav(Session& s, wavexport::SoundEngine& engine, const std::string& output,
             Messages& messages) {
    std::string temporary = temporaryBeside(output);
    if (temporary.empty()) {
        messages.show("Unable to open output file " + output);
        return kExitRefused;
    }
    wavexport::WavExportJob job;
    job.tdata = s.data.tdata;
    job.blks = s.data.blks;
    job.blkDataStart = s.data.blkDataStart;
    job.instru = s.instru;
    job.srIdx = s.pitch.srIdx;
    job.echo = &s.echo;
    job.thaalam = &s.thaalam;
    job.outputPath = temporary;
    int droneVolume = wavexport::exportDroneVolume(s.srstr, s.instru);
    playback::AudioBuffers buffers;
    bool complete = false;
    wavexport::wrtwav2(job, droneVolume, engine, buffers, messages, &complete);
    std::error_code error;
    if (complete) {
        fs::rename(temporary, output, error);
        if (!error) {
            return kExitSuccess;
        }
        messages.show("Unable to open output file " + output + ": " + error.message());
    }
    fs::remove(temporary, error);
    return kExitRefused;
}

} // namespace

int runExport(const Options& options, wavexport::SoundEngine& engine, Messages& messages,
              std::FILE* listing) {
    auto session = std::make_unique<Session>();
    Session& s = *session;
    if (!options.settingsFile.empty() && !fs::is_regular_file(options.settingsFile)) {
        messages.show("Unable to open settings file " + options.settingsFile);
        return kExitRefused;
    }
    applySettings(s, storedSettings(options), options);
    if (!loadNotation(s, options.input, messages)) {
        return kExitRefused;
    }
    // A longer file loads whole, but only its first bytes play, as the load has said.
    std::string playText = s.editor.text().substr(0, workspace::kPlayableBytes);
    if (options.playData) {
        RecordingMessages recording(messages);
        auto compiler = makeCompiler(s, recording);
        int status = compiler->PlayWhole(playText, 0);
        std::fputs(playDataListing(status, s.data, recording.recorded).c_str(), listing);
        return status == compiler::kCompileDone ? kExitSuccess : kExitRefused;
    }
    if (!checkExportable(s, playText, options.output, messages)) {
        return kExitRefused;
    }
    auto compiler = makeCompiler(s, messages);
    if (compiler->PlayWhole(playText, 0) != compiler::kCompileDone) {
        return kExitRefused;
    }
    return writeWav(s, engine, options.output, messages);
}

} // namespace melodra::mdr2wav
