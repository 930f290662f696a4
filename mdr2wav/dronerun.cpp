#include "dronerun.h"

#include "exportrun.h"
#include "melodra/common/instrument.h"
#include "melodra/common/safefile.h"
#include "melodra/common/samplerate.h"
#include "melodra/practice/droneonly.h"
#include "melodra/wavexport/savewavchecks.h"
#include "melodra/wavexport/wavfile.h"
#include "melodra/workspace/headless.h"

#include <algorithm>
#include <vector>

namespace melodra::mdr2wav {

namespace {
constexpr std::int64_t kChunkSamples = 11025;
} // namespace

int writeDroneOnlyWav(const Options& o, const workspace::StoredSettings& stored,
                      const std::string& output, Messages& messages) {
    workspace::SilentMessages silent;
    if (!wavexport::checkWavName(output, silent)) {
        messages.show("Invalid filename: the output's name must end in .wav, or be - for "
                      "standard output");
        return kExitRefused;
    }
    practice::DroneChoice choice;
    choice.srIdx = o.srIdx.value_or(stored.srIdx);
    choice.srstr = o.srstr.value_or(stored.srstr);
    choice.instru = Instrument::fromStored(o.instru.value_or(stored.instru)).number();
    choice.tuning = scale::droneTuningOf(o.droneTuning.value_or(stored.droneTuning));
    std::string error;
    std::optional<practice::DroneSound> sound = practice::droneSound(choice, "", error);
    if (!sound) {
        messages.show(error);
        return kExitRefused;
    }
    practice::DroneOnlyRender render(std::move(*sound));
    SafeFile file(output);
    auto header = wavexport::wavHeader(0, 0);
    FileResult result = file.open();
    result = result ? result : file.append(header.data(), header.size());
    std::vector<std::int16_t> chunk(kChunkSamples);
    for (std::int64_t left = std::int64_t{*o.droneOnlySeconds} * kSampleRate; left > 0 && !result;
         left -= kChunkSamples) {
        std::span<std::int16_t> part(chunk.data(),
                                     static_cast<std::size_t>(std::min(left, kChunkSamples)));
        render.render(part);
        result = file.append(part.data(), 2 * part.size());
    }
    auto dataBytes = static_cast<std::uint32_t>(file.length() - wavexport::kWavHeaderBytes);
    auto riff = wavexport::littleEndian32(dataBytes + wavexport::kWavHeaderBytes - 8);
    auto data = wavexport::littleEndian32(dataBytes);
    result = result ? result : file.writeAt(4, riff.data(), riff.size());
    result = result ? result : file.writeAt(40, data.data(), data.size());
    result = result ? result : file.commit();
    if (result) {
        file.discard();
        messages.show("cannot write: " + result->description);
        return kExitRefused;
    }
    return kExitSuccess;
}

} // namespace melodra::mdr2wav
