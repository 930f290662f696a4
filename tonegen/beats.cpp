#include "tonegen/beats.h"

#include "tonegen/messages.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace tonegen {
namespace {

constexpr int32_t beatMaximum = 32766;
constexpr int32_t beatMinimum = -32767;
// A sound that plays to its end fades over its last samples, so a cut stroke ends without a
// click.
constexpr int64_t fadeSamples = 22;

// Reads one sound into buffer[start .. start + length - 1], within the buffer's capacity;
// samples the file does not hold are silent.
void readSound(std::FILE* file, int64_t offset, int64_t start, int64_t length, int16_t* buffer,
               int64_t capacity) {
    int64_t first = std::max<int64_t>(start, 0);
    int64_t last = std::min(start + length, capacity);
    if (first >= last) {
        return;
    }
    unsigned char bytes[TONEGEN_BEAT_BUF_BYTES];
    size_t got = 0;
    int64_t at = offset + 2 * (first - start);
    if (at >= 0 && fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0) {
        got = std::fread(bytes, 1, static_cast<size_t>(2 * (last - first)), file);
    }
    for (int64_t i = 0; i < last - first; ++i) {
        size_t byte = static_cast<size_t>(2 * i);
        buffer[first + i] =
            byte + 1 < got
                ? static_cast<int16_t>(static_cast<uint16_t>(bytes[byte] + 256 * bytes[byte + 1]))
                : int16_t{0};
    }
}

} // namespace

Beats::Beats(const BeatArguments& arguments) : args(arguments) {
    if (args.restart != 0) {
        absampos = 0;
        ltalpt = 0.0f;
        curaksh = 0;
        nextBeat = 0;
        talendpt = 0;
        talPos = 0;
        curTalSound = 0;
        abstick = 0;
    }
    if (on()) {
        load();
    }
}

void Beats::load() {
    // Only a regular file: a FIFO or a device named here would block the render or never end.
    struct stat named {};
    bool regular =
        args.soundFile != nullptr && ::stat(args.soundFile, &named) == 0 && S_ISREG(named.st_mode);
    std::FILE* file = regular ? std::fopen(args.soundFile, "rb") : nullptr;
    if (file == nullptr) {
        return;
    }
    loadedCount = std::clamp(args.soundCount, 0, TONEGEN_BEAT_SOUNDS);
    for (int32_t sound = 1; sound <= loadedCount; ++sound) {
        starts[sound] = starts[sound - 1] + args.lengths[sound];
    }
    for (int32_t sound = 1; sound <= loadedCount; ++sound) {
        readSound(file, args.offsets[sound], starts[sound - 1], args.lengths[sound], args.buffer,
                  bufferSamples);
    }
    std::fclose(file);
    loaded = true;
    if (args.debugLevel > 0) {
        for (int32_t sound = 1; sound <= loadedCount; ++sound) {
            showMessage("Progressive lengths", "j %d, progtallen[j] %ld", sound,
                        static_cast<long>(starts[sound]));
        }
    }
}

void Beats::begin() {
    if (args.debugLevel > 0) {
        showMessage("", "In check area for talbeat, absampos %ld, ltalpt %ld ",
                    static_cast<long>(absampos), static_cast<long>(truncate(ltalpt)));
    }
    talPos = 0;
    if (curaksh < 0 || curaksh >= args.activeBeatCount) {
        curaksh = 0;
    }
    curTalSound = args.pattern[curaksh];
    bool known = curTalSound >= 1 && curTalSound <= TONEGEN_BEAT_SOUNDS;
    uint32_t length = known ? static_cast<uint32_t>(args.lengths[curTalSound]) : 0u;
    talendpt = static_cast<int32_t>(static_cast<uint32_t>(absampos) + length);
    ++curaksh;
    if (curaksh >= args.activeBeatCount) {
        curaksh = 0;
    }
    if (args.debugLevel > 0) {
        showMessage("", "curaksh %d,talendpt %ld, ltalpt %ld ", curaksh,
                    static_cast<long>(talendpt), static_cast<long>(truncate(ltalpt)));
    }
    ltalpt = ltalpt + args.samplesPerAksharam;
    nextBeat = truncate(ltalpt);
}

int32_t Beats::add(int32_t y) const {
    int64_t index = starts[curTalSound - 1] + talPos;
    int64_t beat = index >= 0 && index < bufferSamples
                       ? int64_t{args.buffer[index] / 10} * args.volumes[curTalSound]
                       : 0;
    int64_t left = int64_t{talendpt} - absampos;
    if (left <= fadeSamples) {
        beat = beat * left / (fadeSamples + 1);
    }
    int64_t sum = y + beat;
    if (sum > beatMaximum || sum < beatMinimum) {
        if (args.debugLevel == 2) {
            showMessage("", "sampdata %d , taldata %d", y, static_cast<int32_t>(beat));
        }
        return sum > beatMaximum ? beatMaximum : beatMinimum;
    }
    return static_cast<int32_t>(sum);
}

} // namespace tonegen
