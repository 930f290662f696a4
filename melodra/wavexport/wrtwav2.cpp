#include "wrtwav2.h"

#include "ending.h"
#include "melodra/common/filelength.h"
#include "melodra/common/instrument.h"
#include "melodra/common/numbers.h"
#include "melodra/common/safefile.h"
#include "melodra/scale/pitch.h"
#include "melodra/thaalam/blockbeats.h"
#include "wavfile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace melodra::wavexport {

namespace {

const std::string kSaveTitle = std::string(kMelodraTitle) + " - Save Wav";
const std::string kSavTitle = std::string(kMelodraTitle) + " - Sav Wav";

// Shows the message of a failed file operation of the export; true when there was none.
bool reportFileResult(const FileResult& result, Messages& messages) {
    if (!result) {
        return true;
    }
    switch (result->fault()) {
    case FileFault::None:
        return true;
    case FileFault::DiskFull:
        messages.show("Disk full: the wav file was not written", kSavTitle);
        return false;
    case FileFault::AccessDenied:
        messages.show("Access to the file denied: It may be in use by another program", kSavTitle);
        return false;
    case FileFault::Other:
        messages.show("Error in writing wav file " + result->description,
                      std::string(kMelodraTitle) + " - Writing Wav");
        return false;
    }
    return false;
}

// Restores the caller's drone volume on every way out.
class DroneVolumeGuard {
  public:
    // The reference is bound and the value copied before anything changes it, so the guard must be
    // made ahead of the first assignment to srstr.
    explicit DroneVolumeGuard(int& srstr) : srstr_(srstr), saved_(srstr) {}
    ~DroneVolumeGuard() { srstr_ = saved_; }
    DroneVolumeGuard(const DroneVolumeGuard&) = delete;
    DroneVolumeGuard& operator=(const DroneVolumeGuard&) = delete;

  private:
    int& srstr_;
    int saved_;
};

// Why the beat file cannot give every beat sound of this play (its samples lie at the given
// byte offsets); empty when it can, or when no automatic beats sound.
std::string beatFileFault(const WavExportJob& job) {
    const thaalam::ThaalamSettings& thaalam = *job.thaalam;
    if (thaalam.thaalamType != thaalam::ThaalamType::Auto && job.countInBlocks == 0) {
        return "";
    }
    const std::string& file = thaalam.beatSoundFile;
    long long length = fileLength(file);
    if (length < 0) {
        return "Unable to open " + file + ": wav file will not have thaalam beats";
    }
    long long needed = 0;
    for (std::size_t k = 1; k < thaalam.beatSoundOffsets.size(); ++k) {
        needed = std::max<long long>(needed, thaalam.beatSoundOffsets[k] +
                                                 2LL * thaalam.beatSoundLengths[k]);
    }
    if (length < needed) {
        return file + " holds " + std::to_string(length) + " bytes, too few for the beat sounds" +
               ": wav file will not have thaalam beats";
    }
    return "";
}

} // namespace

std::int32_t wrtwav2(const WavExportJob& job, int& srstr, SoundEngine& engine,
                     playback::AudioBuffers& buffers, Messages& messages, WavExportReport* report) {
    DroneVolumeGuard guard(srstr);
    WavExportReport ignored;
    WavExportReport& outcome = report != nullptr ? *report : ignored;
    outcome = {};
    if (!Instrument(job.instru).isKnown()) {
        messages.show("Invalid Instrument Number" + signedText(job.instru), kSavTitle);
        return 0;
    }
    srstr = std::min(srstr, kMaxDroneVolume);
    std::string tableFile = Instrument(job.instru).tableFile();
    if (fileLength(tableFile) <= 0) {
        messages.show("File " + tableFile + " not found", kSaveTitle);
        return 0;
    }
    std::string droneFile =
        job.srfile.empty() ? scale::droneFile(job.srIdx, job.tuning) : job.srfile;
    if (fileLength(droneFile) <= 0) {
        messages.show("Unable to open " + droneFile + ": wav file will not have sruthi sound",
                      kSavTitle);
        outcome.soundsMissing = true;
        srstr = 0;
        droneFile = Instrument(Instrument::kVeena).tableFile();
    }
    std::int32_t code = engine.loadSound(tableFile, droneFile, buffers.srBuf.data(), job.instru);
    if (code != 0) {
        messages.show("Error(1) in making wav file" + signedText(code), kSaveTitle);
        return code;
    }
    if (std::string fault = beatFileFault(job); !fault.empty()) {
        messages.show(fault, kSavTitle);
        outcome.soundsMissing = true;
    }
    SafeFile file(job.outputPath);
    auto header = wavHeader(0, 0);
    if (!reportFileResult(file.open(), messages) ||
        !reportFileResult(file.append(header.data(), header.size()), messages)) {
        return 0;
    }

    thaalam::BeatSwitch beatSwitch = thaalam::startBeats(*job.thaalam);
    beatSwitch.countIn = job.countInBlocks;
    std::int32_t total = 0;
    BlockRender call;
    call.outBuf = buffers.playBufA.data();
    call.outBytes = playback::kRenderCapacityBytes;
    call.srBuf = buffers.srBuf.data();
    call.beatBuf = buffers.beatBuf.data();
    call.instru = job.instru;
    call.srstr = srstr;
    call.echo = job.echo;
    call.thaalam = job.thaalam;
    // The blocks, then the ending (i = blks + 1).
    for (int i = 0; i <= job.blks + 1; ++i) {
        std::int32_t samples = 0;
        bool strokeDue = false;
        if (i <= job.blks) {
            auto block = job.tdata.subspan(static_cast<size_t>(job.blkDataStart[i]));
            thaalam::BlockHandOver handOver =
                thaalam::handOverBlock(*job.thaalam, beatSwitch, block);
            call.block = block.data() + handOver.firstElement;
            call.restartBeats = handOver.restartBeats;
            strokeDue = handOver.strokeDue;
            samples = engine.renderBlock(call);
        } else {
            samples = renderEnding(engine, call);
        }
        if (samples < 0) {
            messages.show("Error(2) in writing wav file " + signedText(2 * samples), kSaveTitle);
            thaalam::restoreBeats(*job.thaalam);
            return samples;
        }
        if (job.mixer != nullptr && i <= job.blks) {
            job.mixer->mixBlock(buffers.playBufA.data(), samples, strokeDue);
        }
        if (!reportFileResult(
                file.append(buffers.playBufA.data(), 2 * static_cast<size_t>(samples)), messages)) {
            thaalam::restoreBeats(*job.thaalam);
            return total;
        }
        total += 2 * samples;
    }
    thaalam::restoreBeats(*job.thaalam);

    auto riffLength = littleEndian32(static_cast<std::uint32_t>(file.length() - 8));
    auto dataLength = littleEndian32(static_cast<std::uint32_t>(file.length() - kWavHeaderBytes));
    bool sized = reportFileResult(file.writeAt(4, riffLength.data(), 4), messages) &&
                 reportFileResult(file.writeAt(40, dataLength.data(), 4), messages);
    if (!sized || !reportFileResult(file.commit(), messages)) {
        return total;
    }
    outcome.complete = true;
    return total;
}

} // namespace melodra::wavexport
