#pragma once

#include <cstdint>

namespace melodra::playback {

// Buffers are named 1 (playBufA) and 2 (playBufB), as the player counts them.
inline constexpr int kBufferA = 1;
inline constexpr int kBufferB = 2;

// Open error of a device that another program holds.
inline constexpr int kDeviceAllocated = 4;
// Open error of every other failure (no sound card, no driver).
inline constexpr int kDeviceError = 1;

// The default wave output, 16-bit mono at the program's sample rate, fed without a callback.
// A queued buffer's samples must stay unchanged until the buffer is done; buffers play in the
// order they were queued. The volume is the program's own gain on its stream, never the
// system's mixer.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    virtual int deviceCount() = 0;
    // Whether device (-1: the default output) takes 16-bit mono at the rate; false for devices
    // that do not exist.
    virtual bool acceptsFormat(int device, int bitsPerSample) = 0;
    // The stream gain: the low 16 bits are the level (65535 passes samples unchanged), the high
    // 16 bits repeat it for a second channel.
    virtual bool readVolume(int device, std::uint32_t& volume) = 0;
    virtual void setVolume(int device, std::uint32_t volume) = 0;
    virtual int open() = 0;                                                    // 0 or an error code
    virtual int queue(int buffer, const std::int16_t* samples, int bytes) = 0; // 0 or an error
    // True once every sample of the buffer has gone to the device, or after reset.
    virtual bool done(int buffer) = 0;
    // The device went away while open (unplugged, sound server gone).
    virtual bool lost() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void reset() = 0; // drops everything queued; every buffer is done
    virtual void close() = 0;
};

// The sample scaled by a volume level; 65535 leaves it as it is.
inline std::int16_t withGain(std::int16_t sample, std::uint32_t level) {
    return static_cast<std::int16_t>(static_cast<std::int64_t>(sample) * level / 65535);
}

} // namespace melodra::playback
