#include "exportrun.h"

#include "dronerun.h"
#include "melodra/common/regularfile.h"
#include "melodra/common/safefile.h"
#include "melodra/common/samplerate.h"
#include "melodra/compiler/compiler.h"
#include "melodra/compiler/segments.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/speedpractice/countin.h"
#include "melodra/speedpractice/durations.h"
#include "melodra/wavexport/savewavchecks.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/settingsfile.h"
#include "playdatalisting.h"
#include "scorerun.h"
#include "stderrmessages.h"
#include "strokemixer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::mdr2wav {

namespace {

namespace fs = std::filesystem;

// A compile status of its own: the play data has no room for the count-in's blocks.
constexpr int kCountInRefused = -100;

// The notation reader takes only regular files (a FIFO would hold it for ever), so standard
// input is first copied, with the reader's bound, into a temporary file of its own.
class StandardInputCopy {
  public:
    StandardInputCopy() = default;
    ~StandardInputCopy() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // The copy's name; empty when it could not be made.
    const std::string& path() {
        std::string name = (fs::temp_directory_path() / "mdr2wav-stdin-XXXXXX").string();
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            return path_;
        }
        path_ = name;
        char buffer[65536];
        std::size_t total = 0;
        ssize_t got = 0;
        while (total <= kMaxFileBytes && ((got = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0 ||
                                          (got < 0 && errno == EINTR))) {
            if (got > 0 && ::write(fd, buffer, static_cast<std::size_t>(got)) != got) {
                break;
            }
            total += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
        }
        ::close(fd);
        return path_;
    }

  private:
    std::string path_;
};

workspace::StoredSettings storedSettings(const Options& options) {
    workspace::EchoSliderValues sliders;
    if (options.settingsFile.empty()) {
        return workspace::defaultSettings(sliders);
    }
    return workspace::readSettingsFile(options.settingsFile, sliders).settings;
}

// A run that did what was asked after a warning exits with the warning's status.
int warnedStatus(int status, bool warned) {
    return (status == kExitSuccess && warned) ? kExitWarning : status;
}

// The settings file's values, with a warning for the file (given by the user's name) or each
// of its items that could not be used; warned tells whether one was given.
workspace::StoredSettings readStoredSettings(const Options& o, const std::string& given,
                                             Messages& messages, bool& warned) {
    workspace::StoredSettings stored = storedSettings(o);
    if (!o.settingsFile.empty() && !stored.fromFile) {
        messages.show(quotedName(given, "") +
                      ": the settings file could not be used: the defaults apply");
        warned = true;
    }
    for (const std::string& item : stored.unusableItems) {
        messages.show(quotedName(given, "") + ": " + item +
                      ": not usable, so the setting is limited or takes its default");
        warned = true;
    }
    return stored;
}

// The settings file first, then what the command line says.
void applySettings(workspace::Workspace& w, workspace::StoredSettings stored, const Options& o) {
    stored.instru = o.instru.value_or(stored.instru);
    stored.srstr = o.srstr.value_or(stored.srstr);
    stored.srIdx = o.srIdx.value_or(stored.srIdx);
    stored.thaalamType = o.thaalamType.value_or(stored.thaalamType);
    stored.echoCount = o.echoOn.value_or(stored.echoCount != 0) ? 1 : 0;
    stored.echoDelay = o.echoDelayMs.value_or(stored.echoDelay);
    stored.droneTuning = o.droneTuning.value_or(stored.droneTuning);
    w.applySettings(stored);
    w.useTemperedScale(o.tempered.value_or(false));
    w.setVeenaTone(o.veenaTone.value_or(0));
}

// Opening is not enough: a file whose header check did not pass is refused too.
bool loadNotation(workspace::Workspace& w, const std::string& path) {
    return w.notationFile.openCommandLine(path) &&
           w.notationFile.lastHeaderCheck() == workspace::HeaderCheck::Passed;
}

// The pitch track of the loaded text, the numbers the window's contour view draws; "-" writes
// it to out.
int writePitchTrackFile(const workspace::Workspace& w, const std::string& path, Messages& messages,
                        std::FILE* out) {
    contour::ContourCompiler compiler(&messages);
    std::optional<contour::Contour> track =
        compiler.compile(w, w.services.editor.text(), w.services.tempoBox.text());
    if (!track) {
        return kExitRefused; // the compile said why
    }
    std::ostringstream csv;
    contour::writePitchTrack(csv, *track, kSampleRate, compiler.saHz(), compiler.swaras());
    if (path == kStandardStream) {
        std::string text = csv.str();
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
            messages.show(std::string("cannot write: ") + std::strerror(errno));
            return kExitRefused;
        }
    } else if (std::optional<FileError> error = writeFileSafely(path, csv.str())) {
        messages.show("cannot write: " + error->description);
        return kExitRefused;
    }
    return w.playTextCut() ? kExitWarning : kExitSuccess;
}

// The compile for export, then the speed and the count-in the options ask for.
int compileAtSpeed(workspace::Workspace& w, const Options& o, Messages& messages) {
    int status = w.compileForExport();
    if (status != compiler::kCompileDone) {
        return status;
    }
    speedpractice::applyKalam(w.data, o.kalam);
    if (o.countIn && speedpractice::prependCountIn(w.data, w.thaalam) == 0) {
        messages.show("no room for the count-in: the piece fills the play data");
        return kCountInRefused;
    }
    return status;
}

// What --verbose adds after an export: the length written.
void tellWrittenLength(const std::string& output, Messages& messages) {
    struct stat written {};
    int fd = output == kStandardStream ? STDOUT_FILENO : -1;
    bool known = fd >= 0 ? ::fstat(fd, &written) == 0 && S_ISREG(written.st_mode)
                         : ::stat(output.c_str(), &written) == 0;
    if (known) {
        messages.show("wrote " + std::to_string(written.st_size) + " bytes");
    } else {
        messages.show("wrote the wav file");
    }
}

// Save Wav of the loaded notation into output; warned carries what was already said.
int writeWavFile(workspace::Workspace& w, const Options& o, const std::string& output,
                 NamedMessages& named, wavexport::SoundEngine& engine, bool warned) {
    // The text's messages name the input, the file's the output.
    auto aboutInput = [&] { named.setFile(o.input, "standard input"); };
    auto aboutOutput = [&] { named.setFile(o.output, "standard output"); };
    StrokeMixer strokes(w.thaalam);
    const bool withStrokes = o.strokes && w.thaalam.thaalamType == thaalam::ThaalamType::Manual;
    wavexport::SaveWavSteps steps{
        [&] {
            aboutInput();
            return w.checkWavExport();
        },
        [&]() -> std::optional<std::string> {
            aboutOutput();
            workspace::SilentMessages silent;
            if (!wavexport::checkWavName(output, silent)) {
                named.show("Invalid filename: the output's name must end in .wav, or be - for "
                           "standard output");
                return std::nullopt;
            }
            if (withStrokes && !strokes.open(fs::current_path().string())) {
                named.show("manual thaalam strokes cannot sound: " + strokes.failure() +
                           ". The wav file will not have them");
                warned = true;
            }
            return output;
        },
        [&] {
            aboutInput();
            int status = compileAtSpeed(w, o, named);
            aboutOutput();
            return status;
        }};
    // A mixer whose synthesizer could not be opened adds nothing.
    wavexport::ExportSource source = w.exportSource(withStrokes ? &strokes : nullptr);
    source.countInBlocks = o.countIn ? w.thaalam.patternLength : 0;
    wavexport::ExportOutcome outcome = wavexport::saveWav(steps, source, engine, named);
    if (outcome == wavexport::ExportOutcome::Failed) {
        return kExitRefused;
    }
    if (o.verbose) {
        tellWrittenLength(output, named);
    }
    // Notes after a "{" that no "}" closes do not play: the piece is written short of its text.
    warned = warned ||
             compiler::braceFault(w.services.editor.text()) != compiler::BraceFault::None ||
             outcome == wavexport::ExportOutcome::WrittenWithoutSounds || w.playTextCut() ||
             w.compiler.cutAtLimit();
    return warned ? kExitWarning : kExitSuccess;
}

} // namespace

int runExport(const Options& options, wavexport::SoundEngine& engine, Messages& messages,
              std::FILE* listing) {
    NamedMessages named(messages);
    auto absolute = [&options](const std::string& path) {
        fs::path given(path);
        return (given.is_absolute() || options.callerFolder.empty())
                   ? path
                   : (fs::path(options.callerFolder) / given).string();
    };
    Options o = options;
    o.settingsFile = o.settingsFile.empty() ? "" : absolute(o.settingsFile);
    if (!o.settingsFile.empty() && !fs::is_regular_file(o.settingsFile)) {
        messages.show("cannot open " + quotedName(options.settingsFile, "") +
                      ": not a readable settings file");
        return kExitRefused;
    }
    named.setFile(options.input, "standard input");
    RecordingMessages recording(named);
    auto headless = std::make_unique<workspace::HeadlessWorkspace>(recording);
    workspace::Workspace& w = headless->workspace;
    bool warned = false;
    workspace::StoredSettings stored =
        readStoredSettings(o, options.settingsFile, messages, warned);
    std::string output = o.output == kStandardStream ? o.output : absolute(o.output);
    if (o.droneOnlySeconds) {
        named.setFile(o.output, "standard output");
        int status = writeDroneOnlyWav(o, stored, output, named);
        return warnedStatus(status, warned);
    }
    applySettings(w, stored, o);
    StandardInputCopy standardInput;
    std::string input = o.input == kStandardStream ? standardInput.path() : absolute(o.input);
    if (o.input != kStandardStream) {
        // The notation reader says only why, not which file.
        if (FileResult error = readRegularFile(input).error) {
            messages.show("cannot open " + quotedName(o.input, "") + ": " + error->description);
            return kExitRefused;
        }
    }
    if (!loadNotation(w, input)) {
        return kExitRefused;
    }
    if (!o.pitchTrack.empty()) {
        named.setFile(o.pitchTrack, "standard output");
        std::string track = o.pitchTrack == kStandardStream ? o.pitchTrack : absolute(o.pitchTrack);
        int status = writePitchTrackFile(w, track, recording, listing);
        return warnedStatus(status, warned);
    }
    if (!o.score.empty()) {
        return writeScoreReport(w, o, absolute(o.score), recording, listing, stderr);
    }
    if (o.playData) {
        recording.recorded.clear();
        int status = compileAtSpeed(w, o, recording);
        std::fputs(playDataListing(status, w.data, recording.recorded).c_str(), listing);
        return status == compiler::kCompileDone ? kExitSuccess : kExitRefused;
    }
    return writeWavFile(w, o, output, named, engine, warned);
}

} // namespace melodra::mdr2wav
