#include "scorerun.h"

#include "exportrun.h"
#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/singalong/pitchtracker.h"
#include "melodra/singalong/reportcsv.h"
#include "stderrmessages.h"

#include <cmath>
#include <sstream>

namespace melodra::mdr2wav {

int writeScoreReport(const workspace::Workspace& w, const Options& options, const std::string& path,
                     Messages& messages, std::FILE* out, std::FILE* summary) {
    std::string failure;
    if (!singalong::PitchTracker::available(failure)) {
        messages.show("cannot score " + quotedName(options.score, "") + ": " + failure);
        return kExitRefused;
    }
    singalong::WavReadResult recording = singalong::readWav(path);
    if (!recording.error.empty()) {
        messages.show("cannot score " + quotedName(options.score, "") + ": " + recording.error);
        return kExitRefused;
    }
    contour::ContourCompiler compiler(&messages);
    std::optional<contour::Contour> written =
        compiler.compile(w, w.services.editor.text(), w.services.tempoBox.text());
    if (!written) {
        return kExitRefused; // the compile said why
    }
    singalong::ScoreOptions scoring;
    scoring.foldOctave = options.foldOctave;
    scoring.toleranceCents = options.toleranceCents;
    if (options.offsetMs) {
        scoring.offsetSeconds = *options.offsetMs / 1000.0;
    }
    singalong::Score score = singalong::scoreSinging(
        singalong::trackPitch(recording.sound), *written, kSampleRate, compiler.saHz(),
        {compiler.swaras(), compiler.swaras(true)}, scoring);
    std::ostringstream csv;
    singalong::writeScoreCsv(csv, score);
    std::fputs(csv.str().c_str(), out);
    std::fflush(out);
    if (score.offsetFound) {
        std::fprintf(summary, "The notation starts %ld ms into the recording\n",
                     std::lround(score.offsetSeconds * 1000));
    }
    std::fprintf(summary, "%s\n", singalong::summaryOf(score).c_str());
    return kExitSuccess;
}

} // namespace melodra::mdr2wav
