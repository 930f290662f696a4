#include "tonegen/beats.h"

#include "tonegen/messages.h"
#include "tonegen/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tonegen {
namespace {

constexpr int32_t beatMaximum = 32766;
constexpr int32_t beatMinimum = -32767;
// A sound that plays to its end fades over its last samples, so a cut stroke ends without a
// click.
constexpr int64_t fadeSamples = 22;

// The samples of buffer[first .. last - 1] that a load wrote.
struct Span {
    int64_t first = 0;
    int64_t last = 0;
};

// Reads up to size bytes at offset; gives the count read.
size_t readAt(int fd, unsigned char* bytes, size_t size, int64_t offset) {
    size_t got = 0;
    while (got < size) {
        ssize_t read = ::pread(fd, bytes + got, size - got,
                               static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        got += static_cast<size_t>(read);
    }
    return got;
}

// Reads one sound into buffer[start .. start + length - 1], within the buffer's capacity;
// samples the file does not hold are silent.
Span readSound(int fd, int64_t offset, int64_t start, int64_t length, int16_t* buffer,
               int64_t capacity) {
    int64_t first = std::max<int64_t>(start, 0);
    int64_t last = std::min(start + length, capacity);
    if (first >= last) {
        return {};
    }
    unsigned char bytes[TONEGEN_BEAT_BUF_BYTES];
    size_t got = 0;
    int64_t at = offset + 2 * (first - start);
    if (at >= 0) {
        got = readAt(fd, bytes, static_cast<size_t>(2 * (last - first)), at);
    }
    for (int64_t i = 0; i < last - first; ++i) {
        size_t byte = static_cast<size_t>(2 * i);
        buffer[first + i] =
            byte + 1 < got
                ? static_cast<int16_t>(static_cast<uint16_t>(bytes[byte] + 256 * bytes[byte + 1]))
                : int16_t{0};
    }
    return {first, last};
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The beat sounds as the last load read them, kept so that the blocks of a play or an export
// need not read the same file again and again. They are kept only from a file whose
// modification time lay well in the past when it was read, so that a later write shows in its
// change time whatever the file system's time step; they are used again only while the file is
// the same one (device, inode, size, modification and change times) and the sounds are asked
// for at the same offsets and lengths.
struct LoadedSounds {
    bool valid = false;
    std::string file;
    struct stat identity {};
    int32_t count = 0;
    int32_t offsets[TONEGEN_BEAT_SOUNDS + 1] = {};
    int32_t lengths[TONEGEN_BEAT_SOUNDS + 1] = {};
    Span spans[TONEGEN_BEAT_SOUNDS + 1] = {};
    int16_t samples[TONEGEN_BEAT_BUF_BYTES / 2] = {};

    bool matches(const BeatArguments& args, int32_t soundCount, const struct stat& now) const {
        if (!valid || file != args.soundFile || count != soundCount ||
            identity.st_dev != now.st_dev || identity.st_ino != now.st_ino ||
            identity.st_size != now.st_size || !sameTime(identity.st_mtim, now.st_mtim) ||
            !sameTime(identity.st_ctim, now.st_ctim)) {
            return false;
        }
        for (int32_t sound = 1; sound <= count; ++sound) {
            if (offsets[sound] != args.offsets[sound] || lengths[sound] != args.lengths[sound]) {
                return false;
            }
        }
        return true;
    }
};

bool settled(const struct stat& file) {
    constexpr time_t seconds = 2;
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    return clock.tv_sec - file.st_mtim.tv_sec > seconds;
}

LoadedSounds loadedSounds;

// What the beat clock's last restart found: within a play the file is looked at only then, so
// that its blocks cost no look-up each. The load of a play's sounds forgets it.
struct PlayCheck {
    bool done = false;
    bool loaded = false;
    std::string file;
    int32_t count = 0;
    int32_t offsets[TONEGEN_BEAT_SOUNDS + 1] = {};
    int32_t lengths[TONEGEN_BEAT_SOUNDS + 1] = {};

    bool covers(const BeatArguments& args, int32_t soundCount) const {
        if (!done || args.restart != 0 || file != args.soundFile || count != soundCount) {
            return false;
        }
        for (int32_t sound = 1; sound <= count; ++sound) {
            if (offsets[sound] != args.offsets[sound] || lengths[sound] != args.lengths[sound]) {
                return false;
            }
        }
        return true;
    }

    void remember(const BeatArguments& args, int32_t soundCount, bool found) {
        done = true;
        loaded = found;
        file = args.soundFile;
        count = soundCount;
        std::copy(args.offsets, args.offsets + count + 1, offsets);
        std::copy(args.lengths, args.lengths + count + 1, lengths);
    }
};

PlayCheck playCheck;

} // namespace

void forgetBeatFileCheck() {
    playCheck.done = false;
}

Beats::Beats(const BeatArguments& arguments) : args(arguments) {
    if (args.restart != 0) {
        absampos = 0;
        ltalpt = 0.0;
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
    if (args.soundFile == nullptr) {
        return;
    }
    int32_t count = std::clamp(args.soundCount, 0, TONEGEN_BEAT_SOUNDS);
    if (playCheck.covers(args, count)) {
        if (!playCheck.loaded) {
            return;
        }
        copyKept(count);
    } else {
        bool found = check(count);
        playCheck.remember(args, count, found);
        if (!found) {
            return;
        }
    }
    loadedCount = count;
    for (int32_t sound = 1; sound <= loadedCount; ++sound) {
        starts[sound] = starts[sound - 1] + args.lengths[sound];
    }
    loaded = true;
    if (args.debugLevel > 0) {
        for (int32_t sound = 1; sound <= loadedCount; ++sound) {
            showMessage("Progressive lengths", "j %d, progtallen[j] %ld", sound,
                        static_cast<long>(starts[sound]));
        }
    }
}

bool Beats::check(int32_t count) {
    // Only a regular file: a FIFO or a device named here would block the render or never end.
    struct stat named {};
    if (::stat(args.soundFile, &named) != 0 || !S_ISREG(named.st_mode)) {
        return false;
    }
    // A file that could no longer be opened would show it in its change time.
    if (loadedSounds.matches(args, count, named)) {
        copyKept(count);
        return true;
    }
    return read(count);
}

void Beats::copyKept(int32_t count) const {
    for (int32_t sound = 1; sound <= count; ++sound) {
        const Span& span = loadedSounds.spans[sound];
        std::copy(loadedSounds.samples + span.first, loadedSounds.samples + span.last,
                  args.buffer + span.first);
    }
}

bool Beats::read(int32_t count) {
    int fd = openRegularFile(args.soundFile);
    struct stat opened {};
    if (fd < 0) {
        return false;
    }
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return false;
    }
    LoadedSounds& kept = loadedSounds;
    kept.valid = false;
    int64_t start = 0;
    for (int32_t sound = 1; sound <= count; ++sound) {
        kept.spans[sound] = readSound(fd, args.offsets[sound], start, args.lengths[sound],
                                      args.buffer, bufferSamples);
        start += args.lengths[sound];
        kept.offsets[sound] = args.offsets[sound];
        kept.lengths[sound] = args.lengths[sound];
    }
    ::close(fd);
    for (int32_t sound = 1; sound <= count; ++sound) {
        const Span& span = kept.spans[sound];
        std::copy(args.buffer + span.first, args.buffer + span.last, kept.samples + span.first);
    }
    kept.file = args.soundFile;
    kept.identity = opened;
    kept.count = count;
    kept.valid = settled(opened);
    return true;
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
    ltalpt = ltalpt + static_cast<double>(args.samplesPerAksharam);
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
