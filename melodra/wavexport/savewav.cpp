#include "savewav.h"

#include "melodra/compiler/segments.h"
#include "melodra/edittools/notecount.h"
#include "savewavchecks.h"
#include "wrtwav2.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace melodra::wavexport {

namespace {

namespace fs = std::filesystem;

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

} // namespace

bool checkExportable(std::string_view text, int instru, int tempo, Messages& messages) {
    compiler::Segments segments;
    if (compiler::SplitSegments(text, instru, segments, messages) > 0) {
        messages.show(kInstrumentChangeRefusal);
        return false;
    }
    float seconds = edittools::GetAksh(text, tempo).totalSeconds;
    WavEstimate estimate = estimateWav(seconds);
    return checkSomethingToSave(estimate, messages) && confirmExport(seconds, estimate, messages);
}

ExportOutcome writeWav(const ExportSource& source, SoundEngine& engine, const std::string& output,
                       Messages& messages) {
    std::string temporary = temporaryBeside(output);
    if (temporary.empty()) {
        messages.show("Unable to open output file " + output);
        return ExportOutcome::Failed;
    }
    WavExportJob job;
    job.tdata = source.data.tdata;
    job.blks = source.data.blks;
    job.blkDataStart = source.data.blkDataStart;
    job.instru = source.instru;
    job.srIdx = source.srIdx;
    job.echo = &source.echo;
    job.thaalam = &source.thaalam;
    job.outputPath = temporary;
    int droneVolume = exportDroneVolume(source.srstr, source.instru);
    bool complete = false;
    wrtwav2(job, droneVolume, engine, source.buffers, messages, &complete);
    std::error_code error;
    if (complete) {
        fs::rename(temporary, output, error);
        if (!error) {
            return ExportOutcome::Written;
        }
        messages.show("Unable to open output file " + output + ": " + error.message());
    }
    fs::remove(temporary, error);
    return ExportOutcome::Failed;
}

} // namespace melodra::wavexport
