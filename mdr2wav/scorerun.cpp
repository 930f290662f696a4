#include "scorerun.h"

#include "exportrun.h"
#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/singalong/reportcsv.h"

#include <cmath>
#include <sstream>

namespace melodra::mdr2wav {

int writeScoreReport(const workspace::Workspace& w, const Options& options, Messages& messages,
                     std::FILE* out) {
    singalong::WavReadResult recording = singalong::readWav(options.score);
    if (!recording.error.empty()) {
        messages.show(recording.error);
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
        messages.show("The notation starts " +
                      std::to_string(std::lround(score.offsetSeconds * 1000)) +
                      " ms into the recording");
    }
    messages.show(singalong::summaryOf(score));
    return kExitSuccess;
}

} // namespace melodra::mdr2wav
