#pragma once

#include "melodra/playback/audioout.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace melodra::playback {

// The default output through SDL 2 in push mode, with a device buffer of 256 samples so that
// "done" is at most that far ahead of what is heard. The gain is applied as buffers are queued;
// a change of volume queues what is still waiting again at the new gain, so it is heard at once.
class SdlAudioOut : public AudioOut {
  public:
    SdlAudioOut() = default;
    ~SdlAudioOut() override;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;

    int deviceCount() override;
    bool acceptsFormat(int device, int bitsPerSample) override;
    bool readVolume(int device, std::uint32_t& volume) override;
    void setVolume(int device, std::uint32_t volume) override;
    int open() override;
    int queue(int buffer, const std::int16_t* samples, int bytes) override;
    bool done(int buffer) override;
    bool lost() override;
    void pause() override;
    void resume() override;
    void reset() override;
    void close() override;

  private:
    struct Queued {
        int buffer;
        const std::int16_t* samples;
        std::int64_t startByte; // position of its first byte in everything queued since open
        std::int64_t endByte;
    };
    bool initialised();
    std::int64_t playedBytes() const;
    int push(const std::int16_t* samples, int bytes);

    bool initialised_ = false;
    std::uint32_t device_ = 0;
    std::uint32_t level_ = 65535;
    std::int64_t queuedBytes_ = 0;
    // The device stays paused until it has samples, so that a play never starts with silence,
    // and while the user pauses it.
    bool started_ = false;
    bool userPaused_ = false;
    std::deque<Queued> queued_;
    std::vector<std::int16_t> scaled_;
};

} // namespace melodra::playback
