#include "sruthiadjust.h"

#include "melodra/common/numbers.h"
#include "melodra/common/regularfile.h"
#include "melodra/common/safefile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace melodra::playback {

namespace {

constexpr std::size_t kFormatLengthByte = 16;
constexpr std::size_t kHeaderBeyondFormat = 28;

// Lowest byte first, as WAV files want: 300 is stored as 2C 01 00 00.
void putLength(std::vector<char>& bytes, std::size_t offset, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        bytes[offset + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

std::int16_t sampleAt(const std::vector<char>& bytes, std::size_t offset) {
    // Both bytes are taken as unsigned, or a low byte of 0x80 and above would spread its sign over
    // the high one. FF FE gives 0xFEFF, which is -257.
    auto low = static_cast<std::uint8_t>(bytes[offset]);
    auto high = static_cast<std::uint8_t>(bytes[offset + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
}

// The re-pitched copy: the source's header, then the interpolated samples.
bool resample(const std::vector<char>& source, double step, std::vector<char>& out) {
    if (source.size() <= kFormatLengthByte) {
        return false;
    }
    // The header runs up to the first sample: a format length of 16 gives 44 bytes. The data chunk
    // is taken to follow the format chunk directly.
    std::size_t header = static_cast<std::uint8_t>(source[kFormatLengthByte]) + kHeaderBeyondFormat;
    if (header > source.size()) {
        return false;
    }
    std::size_t n = (source.size() - header) / 2;
    out.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(header));
    double x = 0.0;
    for (;;) {
        auto i = static_cast<std::size_t>(x);
        // Each output sample needs two neighbours, so the walk stops at the last source sample.
        // With 4 samples and a step of 1.5, x is 0, then 1.5 (halfway between samples 1 and 2),
        // and 3 ends it.
        if (i + 1 >= n) {
            break;
        }
        double s0 = sampleAt(source, header + 2 * i);
        double s1 = sampleAt(source, header + 2 * i + 2);
        auto value = static_cast<std::int16_t>(std::clamp<long long>(
            roundHalfEven(s0 + (s1 - s0) * (x - static_cast<double>(i))), INT16_MIN, INT16_MAX));
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
        x += step;
    }
    // The copied header still has the source's lengths, and the number of samples changes with the
    // step.
    putLength(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    putLength(out, header - 4, static_cast<std::uint32_t>(out.size() - header));
    return true;
}

} // namespace

float centsFactor(int cents) {
    return std::pow(2.0F, static_cast<float>(cents) / 1200.0F);
}

int FineAdjust::load() {
    dialogFactor_ = pitch_.fineRatio;
    loadedCents_ = 0;
    if (pitch_.srIdx == state_.srFineIdx) {
        // The reverse of centsFactor(): a ratio of about 1.0293 gives 50. An adjustment made for
        // another drone pitch shows as 0.
        loadedCents_ = static_cast<int>(roundHalfEven(
            std::log(static_cast<double>(pitch_.fineRatio)) * 1200.0 / std::log(2.0)));
    }
    return loadedCents_;
}

std::string FineAdjust::loadedLabel() const {
    return pitch_.srIdx == state_.srFineIdx ? "Adjusted Cents" + signedText(loadedCents_)
                                            : std::string();
}

std::string FineAdjust::barChanged(int cents) {
    dialogFactor_ = centsFactor(cents);
    std::string way = cents > 0 ? "(Up)" : (cents < 0 ? "(Down)" : "");
    return "Adjusted cents " + shortestText(cents) + " " + way;
}

int FineAdjust::trialPitch(bool flute) const {
    double pitch = static_cast<double>(pitch_.srMul) * dialogFactor_;
    return static_cast<int>(roundHalfEven(flute ? pitch : pitch / 4));
}

std::string FineAdjust::ok(int cents, bool createTempFile) {
    pitch_.srDiv = static_cast<int>(
        roundHalfEven(static_cast<double>(pitch_.srDiv) * pitch_.fineRatio / dialogFactor_));
    pitch_.fineRatio = centsFactor(cents);
    state_.srFineIdx = pitch_.srIdx;
    if (createTempFile && pitch_.fineRatio != 1.0F) {
        makeTempDrone(pitch_.srIdx, pitch_.droneTuning, {dataFolder_, cacheFolder_},
                      pitch_.fineRatio, state_, messages_, pointer_);
    }
    return scale::fineAdjustCaption(cents);
}

bool makeTempDrone(int srIdx, scale::DroneTuning tuning, const DroneFolders& folders, float factor,
                   FineAdjustState& state, Messages& messages, Pointer& pointer) {
    pointer.setBusy(true);
    double step = factor == 0.0F ? 1.0 : static_cast<double>(factor);
    FileContent in = readRegularFile(folders.data + scale::droneFile(srIdx, tuning));
    std::vector<char> bytes(in.bytes.begin(), in.bytes.end());
    std::vector<char> out;
    std::string error;
    if (in.error) {
        error = in.error->missing() ? "File not found" : in.error->description;
    } else if (!resample(bytes, step, out)) {
        error = "Bad file format";
    } else if (FileResult written =
                   writeFileSafely(folders.cache + kTempDroneFile,
                                   std::string_view(out.data(), out.size()), LinkPolicy::Replace)) {
        error = written->description;
    }
    pointer.setBusy(false);
    if (!error.empty()) {
        messages.show("Error in file access " + error +
                      " Temporary Sruthi file not created. Use 0 sruthi Volume");
        return false;
    }
    state.srTempRatio = factor;
    state.srTempTuning = tuning;
    return true;
}

} // namespace melodra::playback
