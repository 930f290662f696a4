#pragma once

#include "audioout.h"

#include <cstdint>

namespace melodra::playback {

inline constexpr int kVolumeTop = -32767;
inline constexpr int kVolumeBottom = 32767;

// The level of a volume bar position: 65535 at the top, 0 at the bottom.
std::uint32_t VolumeLevel(int position);
// The device volume of a position: the level in both 16-bit halves.
std::uint32_t deviceVolume(int position);

struct VolumeDevice {
    int volumeDevice = -1;
    bool volumeControl = false;
};

// The device whose volume the bar sets: the lowest (from -1, the default output) that takes the
// format and reports a volume, else the lowest from 0 that takes the format.
VolumeDevice ChooseVolumeDevice(AudioOut& audio);

} // namespace melodra::playback
