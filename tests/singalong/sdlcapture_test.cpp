// SDL's disk driver as the microphone: its capture reads a file of raw samples at a sound
// card's pace, a device buffer at a time.
#include "melodra/singalong/livesession.h"
#include "melodra/singalong/sdlcapture.h"
#include "tones.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace melodra::singalong {
namespace {

namespace fs = std::filesystem;

// The capture as the window sees it, counting what it hands over.
class CountingCapture : public AudioCapture {
  public:
    explicit CountingCapture(AudioCapture& capture) : capture_(capture) {}
    std::vector<std::string> devices() override { return capture_.devices(); }
    bool open(const std::string& device, std::string& error) override {
        return capture_.open(device, error);
    }
    int rate() const override { return capture_.rate(); }
    void take(std::vector<float>& samples) override {
        std::size_t before = samples.size();
        capture_.take(samples);
        taken += samples.size() - before;
    }
    void close() override { capture_.close(); }

    std::size_t taken = 0;

  private:
    AudioCapture& capture_;
};

// The capture format the program asks for: 16-bit mono at 44100 Hz.
void writeRaw(const fs::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    for (float sample : samples) {
        auto value = static_cast<std::int16_t>(std::lround(sample * 32767.0F));
        out.put(static_cast<char>(value & 0xFF));
        out.put(static_cast<char>((value >> 8) & 0xFF));
    }
}

// A click of sound after half a second of silence: how many samples the device has handed
// over when the first frame of it is there to draw. The device delivers whole buffers, so the
// count holds from run to run; the window polls every 20 ms, which comes on top. (The clock
// says little here: the disk driver hands over a buffer every whole millisecond below its
// length, a little faster than a sound card.)
TEST(SdlCaptureLatency, AClickInTheCaptureFileIsThereToDrawWithin100Ms) {
    constexpr int kRate = 44100;
    constexpr double kClick = 0.5;
    constexpr double kHz = 330;
    constexpr double kWindowPollSeconds = 0.02;
    fs::path file =
        fs::temp_directory_path() / ("melodra_capture_" + std::to_string(::getpid()) + ".raw");
    writeRaw(file, testing::tone(kRate, 2.0, [](double t) { return t < kClick ? 0.0 : kHz; }));
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);

    SdlCapture microphone;
    CountingCapture counting(microphone);
    LiveSession session(counting);
    std::string error;
    ASSERT_TRUE(session.start("", error)) << error;
    ASSERT_EQ(counting.rate(), kRate);
    std::size_t heardAt = 0;
    constexpr std::size_t kEnough = 2 * kRate;
    while (heardAt == 0 && counting.taken < kEnough) {
        auto [first, last] = session.poll();
        for (std::size_t k = first; k < last && heardAt == 0; ++k) {
            const PitchFrame& frame = session.frames()[k];
            if (frame.voiced() && std::fabs(1200 * std::log2(frame.hz / kHz)) < 10) {
                heardAt = counting.taken;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    session.finish({}, kRate, 261.6, {}, {});
    fs::remove(file);
    ASSERT_GT(heardAt, 0U) << "the click was never heard";
    double deviceSeconds = (static_cast<double>(heardAt) / kRate) - kClick;
    std::cout << "a click in the capture file is there to draw " << deviceSeconds * 1000
              << " ms of captured sound after it, and drawn within " << kWindowPollSeconds * 1000
              << " ms more\n";
    EXPECT_LT(deviceSeconds + kWindowPollSeconds, 0.1);
}

} // namespace
} // namespace melodra::singalong
