// Render speed of dwrblk16bin on a dense block (phrases of 20 gliding notes, echo and beats on),
// the same with Flute 1's breath, on a bar of two eight-note phrases and on a rest block. Real time
// is 11025 samples per second.
#include "tonegen/tonegen.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Stores the low 16 bits, low byte first. Negative values come out in two's complement: -300 is
// 0xFED4 and gives the bytes D4, FE.
void putWord(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xff));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

// Mode "wb" replaces a file of the same name left by an earlier run. The returned path is what the
// library is given to open.
std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("bench_tonegen_" + name)).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// Six stages of a decaying two-harmonic wave in each of the eleven bands.
std::vector<uint8_t> tableFile() {
    // The layout is the stage count, then for each band its period followed by six stages of that
    // many samples. The period shrinks by 4 per band, from 80 samples in band 0 to 40 in band 10.
    std::vector<uint8_t> bytes;
    putWord(bytes, 6);
    for (int band = 0; band < TONEGEN_WAVEFORMS; ++band) {
        int period = 80 - 4 * band;
        putWord(bytes, period);
        for (int stage = 0; stage < 6; ++stage) {
            for (int i = 0; i < period; ++i) {
                double angle = 2.0 * M_PI * i / period;
                // The sum of the two sines peaks near 0.92, so the loudest stage stays near 8280,
                // well within 16 bits. The last stage has the factor 9000 - 1200 * 5 = 3000.
                putWord(bytes, static_cast<int>((9000 - 1200 * stage) *
                                                (std::sin(angle) + 0.3 * std::sin(3 * angle))));
            }
        }
    }
    return bytes;
}

std::vector<uint8_t> waveFile(size_t samples, double hertz) {
    // 44 zero bytes take the place of a WAV header, so the first sample lies at byte 44.
    std::vector<uint8_t> bytes(44, 0);
    for (size_t i = 0; i < samples; ++i) {
        putWord(bytes, static_cast<int>(8000 * std::sin(2.0 * M_PI * hertz * i / 11025.0)));
    }
    return bytes;
}

struct Play {
    Play() {
        std::string table = writeFile("table.tbn", tableFile());
        std::string drone = writeFile("drone.wav", waveFile(45000, 130.8));
        beatFile = writeFile("beats.wav", waveFile(6000, 700.0));
        // A nonzero result ends the program, since no timing would mean anything without the
        // loaded table.
        if (rdtbsrbn16(table.c_str(), drone.c_str(), droneBuffer.data(), 0, 0) != 0) {
            std::abort();
        }
    }

    int32_t render(const std::vector<int32_t>& block, bool effects, int32_t instru) {
        int32_t beatCount = effects ? 8 : 0;
        return dwrblk16bin(block.data(), out.data(), 200000, droneBuffer.data(), beatBuffer.data(),
                           11025, instru, 10, effects ? 4 : 0, delays, strengths, beatCount,
                           14112.0f, pattern, beatFile.c_str(), offsets, lengths, volumes, 2, 0, 0);
    }

    std::vector<int16_t> droneBuffer = std::vector<int16_t>(TONEGEN_DRONE_BUF_BYTES / 2);
    // 100000 samples take 200000 bytes, the size that render passes on, so the two must change
    // together. The 86544 samples of the dense block fit.
    std::vector<int16_t> out = std::vector<int16_t>(100000);
    std::vector<int16_t> beatBuffer = std::vector<int16_t>(TONEGEN_BEAT_BUF_BYTES / 2);
    std::string beatFile;
    int16_t delays[4] = {2205, 2205, 2205, 2205};
    float strengths[4] = {0.3f, 0.3f, 0.3f, 0.3f};
    int32_t pattern[8] = {1, 2, 2, 2, 1, 2, 1, 2};
    int32_t offsets[4] = {0, 6044, 6044, 44};
    int32_t lengths[4] = {0, 1300, 200, 100};
    int32_t volumes[4] = {0, 6, 3, 0};
};

// Four phrases of 20 notes, each 100 ticks steady with 60-tick glides: 86544 samples.
std::vector<int32_t> denseBlock() {
    std::vector<int32_t> block;
    for (int phrase = 0; phrase < 4; ++phrase) {
        block.insert(block.end(), {170, 900 + 2 * phrase});
        for (int note = 0; note < 20; ++note) {
            // Steps of 7 modulo 13 keep neighbouring notes 6 or 7 steps apart, so no glide stays
            // on one pitch. In phrase 0 the first notes are 2616, 3575 and 2753.
            block.insert(block.end(), {2616 + 137 * ((note * 7 + phrase) % 13), 100});
            // A glide stands only between two notes, so the last note has none: 20 * 100 + 19 * 60
            // = 3140 ticks per phrase.
            if (note < 19) {
                block.push_back(60);
            }
        }
    }
    block.push_back(149);
    return block;
}

// A bar of the 300-second benchmark melody: two phrases of eight notes, each 280 ticks steady
// with a 120-tick glide into the next: 42446 samples.
std::vector<int32_t> melodyBlock() {
    std::vector<int32_t> block;
    const int32_t pitches[] = {2616, 2936, 3296, 3492, 3920, 4400, 4939, 5232};
    for (int phrase = 0; phrase < 2; ++phrase) {
        block.insert(block.end(), {158, 905});
        for (int note = 0; note < 8; ++note) {
            block.insert(block.end(), {pitches[phrase == 0 ? note : 7 - note], 280});
            if (note < 7) {
                block.push_back(120);
            }
        }
    }
    block.push_back(149);
    return block;
}

void renderBlock(benchmark::State& state, const std::vector<int32_t>& block, bool effects,
                 int32_t instru = 0) {
    static Play play;
    int64_t samples = 0;
    for (auto _ : state) {
        int32_t result = play.render(block, effects, instru);
        benchmark::DoNotOptimize(play.out.data());
        samples += result;
    }
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
    state.counters["x real time"] =
        benchmark::Counter(static_cast<double>(samples) / 11025.0, benchmark::Counter::kIsRate);
}

void DenseBlock(benchmark::State& state) {
    renderBlock(state, denseBlock(), true);
}
void RestBlock(benchmark::State& state) {
    renderBlock(state, {150, 14000, 149}, true);
}
void DenseBlockWithoutEffects(benchmark::State& state) {
    renderBlock(state, denseBlock(), false);
}

// Flute 1 (instrument 3) adds its breath to every sample.
void DenseBlockFlute1WithoutEffects(benchmark::State& state) {
    renderBlock(state, denseBlock(), false, 3);
}

void MelodyBlock(benchmark::State& state) {
    renderBlock(state, melodyBlock(), true);
}
void MelodyBlockWithoutEffects(benchmark::State& state) {
    renderBlock(state, melodyBlock(), false);
}
// The bar as mdr2wav renders the benchmark melody: Flute 1, the default instrument.
void MelodyBlockFlute1(benchmark::State& state) {
    renderBlock(state, melodyBlock(), true, 3);
}

BENCHMARK(DenseBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(RestBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(DenseBlockWithoutEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(DenseBlockFlute1WithoutEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(MelodyBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(MelodyBlockWithoutEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(MelodyBlockFlute1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
