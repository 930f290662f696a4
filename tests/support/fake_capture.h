#pragma once

#include "melodra/singalong/capture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace melodra::testing {

// A microphone that hands over a recording a piece at a time, as a device's buffers arrive.
class FakeCapture : public singalong::AudioCapture {
  public:
    std::vector<std::string> devices() override { return names; }
    bool open(const std::string& device, std::string& error) override {
        if (names.empty()) {
            error = "no capture device";
            return false;
        }
        opened = device;
        at = 0;
        isOpen = true;
        return true;
    }
    int rate() const override { return sampleRate; }
    void take(std::vector<float>& out) override {
        std::size_t n = isOpen ? std::min(piece, recording.size() - at) : 0;
        out.insert(out.end(), recording.begin() + static_cast<std::ptrdiff_t>(at),
                   recording.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    void close() override { isOpen = false; }

    std::vector<std::string> names{"Fake microphone"};
    std::vector<float> recording;
    int sampleRate = 11025;
    std::size_t piece = 256;
    std::size_t at = 0;
    std::string opened;
    bool isOpen = false;
};

} // namespace melodra::testing
