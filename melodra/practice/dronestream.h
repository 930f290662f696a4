#pragma once

#include "droneonly.h"
#include "melodra/playback/audioout.h"

#include <array>
#include <optional>
#include <vector>

namespace melodra::practice {

// The drone alone through a play's wave output, in short buffers kept queued one behind the
// other, so that a change is heard within kLatencySamples and the sound never breaks while the
// output is topped up more often than a buffer lasts.
class DroneOnlyStream {
  public:
    static constexpr int kChunkSamples = 224; // 20 ms
    static constexpr int kChunks = 3;
    // The most that is queued ahead of what is heard: a change starts to sound after at most
    // this, and is in full force a fade later; with the device's own buffer of 256 samples,
    // within 100 ms.
    static constexpr int kLatencySamples = kChunks * kChunkSamples;

    explicit DroneOnlyStream(playback::AudioOut& audio) : audio_(audio) {}
    ~DroneOnlyStream() { stop(); }
    DroneOnlyStream(const DroneOnlyStream&) = delete;
    DroneOnlyStream& operator=(const DroneOnlyStream&) = delete;

    // Opens the output and queues the first buffers; gives 0 or the output's error code.
    int start(DroneSound sound);
    // Faded in at the next buffer rendered.
    void change(DroneSound sound);
    // Every buffer the output is done with is rendered again and queued behind the others.
    // False, with the output closed, once the device is lost or takes no more.
    bool tick();
    // Drops what is queued and closes the output.
    void stop();
    bool running() const { return render_.has_value(); }

  private:
    bool refill(int chunk);

    playback::AudioOut& audio_;
    std::optional<DroneOnlyRender> render_;
    std::array<std::vector<std::int16_t>, kChunks> chunks_;
    int next_ = 0; // the chunk queued longest ago
};

} // namespace melodra::practice
