#pragma once

#include "support/temp_folder.h"
#include "tonegen/tonegen.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tonegen::testing {

// Flute 2: a flute's stages and no breath, so that the arithmetic shows in every sample.
inline constexpr int32_t kPureFlute = 4;
// Flute 1 breathes.
inline constexpr int32_t kFlute1 = 3;

// One waveform of a table file: its stage rows, all of one period length.
using Waveform = std::vector<std::vector<int16_t>>;

std::vector<uint8_t> tableBytes(uint16_t stages, const std::vector<Waveform>& waveforms);
// Eleven waveforms whose every sample of stage s in band k is value(k, s).
std::vector<Waveform> constantWaveforms(int stages, int period, int (*value)(int band, int stage));
// Eleven waveforms, each stage a ramp 0, 100, ..., 100 x (period - 1).
std::vector<Waveform> rampWaveforms(int stages, int period);
// A wave file: the 44 header bytes (never read), then the data.
std::vector<uint8_t> waveBytes(const std::vector<int16_t>& samples);

// A folder of fixture files for one test, removed afterwards; messages are recorded and the
// renderer's clocks start from zero.
class Fixture {
  public:
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string path(const std::string& name) const { return folder.path(name); }

    // Loads a table and a drone; returns the loader's result.
    int32_t load(const std::vector<uint8_t>& table, const std::vector<int16_t>& drone,
                 int32_t instru);

    std::vector<std::pair<std::string, std::string>> messages; // text, title
    std::vector<int16_t> droneBuffer = std::vector<int16_t>(TONEGEN_DRONE_BUF_BYTES / 2);

  private:
    melodra::testing::TempFolder folder;
};

// The renderer's 21 arguments with the players' defaults: no echo, no beats, no drone.
struct Render {
    explicit Render(Fixture& fixture) : drone(fixture.droneBuffer.data()) {}

    int32_t operator()(const std::vector<int32_t>& block);
    void setCapacity(int32_t samples) {
        out.assign(static_cast<size_t>(samples), 0);
        outBytes = 2 * samples;
    }

    std::vector<int16_t> out = std::vector<int16_t>(100000);
    std::vector<int16_t> beatBuffer = std::vector<int16_t>(TONEGEN_BEAT_BUF_BYTES / 2);
    int32_t outBytes = 200000;
    const int16_t* drone;
    int32_t rate = 11025;
    int32_t instru = kPureFlute;
    int32_t srstr = 0;
    std::vector<int16_t> delays;
    std::vector<float> strengths;
    int32_t activeBeatCount = 0;
    float samplesPerAksharam = 14112.0f;
    std::vector<int32_t> pattern{1, 2, 2, 2, 1, 2, 1, 2};
    std::string beatFile;
    std::array<int32_t, 4> offsets{0, 44, 6044, 44};
    std::array<int32_t, 4> lengths{0, 1300, 200, 100};
    std::array<int32_t, 4> volumes{0, 6, 2, 0};
    int32_t soundCount = 2;
    int32_t restart = 0;
    int32_t debugLevel = 0;
};

// Beat sounds: 3000 samples of 1000 at byte 44, then 3000 samples of 2000 at byte 6044.
std::vector<uint8_t> beatFileBytes();

} // namespace tonegen::testing
