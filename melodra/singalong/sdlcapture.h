#pragma once

#include "capture.h"

#include <cstdint>

namespace melodra::singalong {

// SDL 2's audio capture in queue mode (SDL_DequeueAudio). The request is 16-bit mono at
// 44100 Hz; a device of another rate keeps its own and says so.
class SdlCapture : public AudioCapture {
  public:
    SdlCapture() = default;
    ~SdlCapture() override;
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    std::vector<std::string> devices() override;
    bool open(const std::string& device, std::string& error) override;
    int rate() const override { return rate_; }
    void take(std::vector<float>& samples) override;
    void close() override;

  private:
    bool initialised();

    bool initialised_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 0;
};

} // namespace melodra::singalong
