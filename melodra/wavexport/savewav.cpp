#include "savewav.h"

#include "melodra/common/notecount.h"
#include "melodra/compiler/compiler.h"
#include "melodra/compiler/segments.h"
#include "savewavchecks.h"
#include "wrtwav2.h"

namespace melodra::wavexport {

int splitSegments(std::string_view text, int instru, compiler::Segments& segments,
                  Messages& messages) {
    int count = compiler::SplitSegments(text, instru, segments);
    if (!segments.warning.empty()) {
        messages.show(segments.warning);
    }
    return count;
}

bool checkExportable(std::string_view text, int instru, int tempo, Messages& messages) {
    compiler::Segments segments;
    if (splitSegments(text, instru, segments, messages) > 0) {
        messages.show(kInstrumentChangeRefusal);
        return false;
    }
    float seconds = GetAksh(text, tempo).totalSeconds;
    WavEstimate estimate = estimateWav(seconds);
    return checkSomethingToSave(estimate, messages) && confirmExport(seconds, estimate, messages);
}

ExportOutcome writeWav(const ExportSource& source, SoundEngine& engine, const std::string& output,
                       Messages& messages) {
    WavExportJob job;
    job.tdata = source.data.tdata;
    job.blks = source.data.blks;
    job.blkDataStart = source.data.blkDataStart;
    job.instru = source.instru;
    job.srIdx = source.srIdx;
    job.tuning = source.tuning;
    job.echo = &source.echo;
    job.thaalam = &source.thaalam;
    job.outputPath = output;
    job.mixer = source.mixer;
    job.countInBlocks = source.countInBlocks;
    int droneVolume = exportDroneVolume(source.srstr);
    WavExportReport report;
    wrtwav2(job, droneVolume, engine, source.buffers, messages, &report);
    if (!report.complete) {
        return ExportOutcome::Failed;
    }
    return report.soundsMissing ? ExportOutcome::WrittenWithoutSounds : ExportOutcome::Written;
}

ExportOutcome saveWav(const SaveWavSteps& steps, const ExportSource& source, SoundEngine& engine,
                      Messages& messages) {
    if (steps.checkText && !steps.checkText()) {
        return ExportOutcome::Failed;
    }
    std::optional<std::string> path = steps.askName();
    if (!path || !checkWavName(*path, messages) || steps.compile() != compiler::kCompileDone) {
        return ExportOutcome::Failed;
    }
    return writeWav(source, engine, *path, messages);
}

} // namespace melodra::wavexport
