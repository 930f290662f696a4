/*
 * Converts volume bar positions to device volumes and picks the output device whose volume the bar
 * will control.
 */
#include "volume.h"

namespace melodra::playback {

std::uint32_t VolumeLevel(int position) {
    // Position -32767 gives 65535, -1 gives 32769, 0 gives 32767 and 32767 gives 0.
    return static_cast<std::uint32_t>(position >= 0 ? 32767 - position : 32768 - position);
}

std::uint32_t deviceVolume(int position) {
    std::uint32_t level = VolumeLevel(position);
    return level | (level << 16);
}

VolumeDevice ChooseVolumeDevice(AudioOut& audio) {
    int count = audio.deviceCount();
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint64_t c = 0;
    for (int d = -1; d < count && d < 62; ++d) {
        // Device -1 takes bit 0, device 0 bit 1; the limit of 62 keeps the shift inside 64 bits.
        std::uint64_t bit = std::uint64_t{1} << (d + 1);
        if (audio.acceptsFormat(d, 16)) {
            a |= bit;
        }
        if (audio.acceptsFormat(d, 8)) {
            b |= bit;
        }
        std::uint32_t volume = 0;
        if (audio.readVolume(d, volume)) {
            c |= bit;
        }
    }
    // Prefer devices that take both 16 and 8 bits; if there are none, 16 bits suffice.
    b &= a;
    if (b == 0) {
        b = a;
    }
    VolumeDevice chosen;
    chosen.volumeControl = (c & b) != 0;
    std::uint64_t candidates = chosen.volumeControl ? (c & b) : (b & ~std::uint64_t{1});
    for (int d = -1; d < count && d < 62; ++d) {
        if ((candidates >> (d + 1)) & 1U) {
            chosen.volumeDevice = d;
            return chosen;
        }
    }
    return chosen;
}

} // namespace melodra::playback
