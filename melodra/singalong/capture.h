#pragma once

#include <string>
#include <vector>

namespace melodra::singalong {

// A microphone, as the sing-along uses it: mono samples from -1 to 1 at the device's own rate.
class AudioCapture {
  public:
    virtual ~AudioCapture() = default;
    // The names of the input devices there are.
    virtual std::vector<std::string> devices() = 0;
    // Opens an input device by name (empty: the system's default) and starts capturing; false
    // with the reason when there is none to open.
    virtual bool open(const std::string& device, std::string& error) = 0;
    virtual int rate() const = 0;
    // Appends what was captured since the last call.
    virtual void take(std::vector<float>& samples) = 0;
    virtual void close() = 0;
};

} // namespace melodra::singalong
