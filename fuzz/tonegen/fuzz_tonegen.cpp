// Loads arbitrary table and drone bytes, then renders arbitrary play data with arbitrary
// renderer arguments into buffers of exactly the size passed.
#include "tonegen/tonegen.h"

#include <array>
#include <cstdio>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int blockPadding = 80; // more than the longest phrase reads

void ignore(const char*, const char*, void*) {}

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// files. Each input reuses the same names, and the path is returned even if the file could not be
// opened.
std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = "/tmp/fuzz_tonegen_" + std::to_string(getpid()) + "_" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

// Repeats a short pattern up to length bytes, so that drones can exceed the buffer cheaply.
std::vector<uint8_t> repeated(const std::vector<uint8_t>& pattern, size_t length) {
    // An empty pattern leaves length zero bytes.
    std::vector<uint8_t> bytes(length, 0);
    for (size_t i = 0; i < length && !pattern.empty(); ++i) {
        bytes[i] = pattern[i % pattern.size()];
    }
    return bytes;
}

// A table of the right shape (stage count, then each waveform's period and rows) with
// arbitrary samples; raw bytes rarely take that shape by chance.
std::vector<uint8_t> shapedTable(FuzzedDataProvider& input) {
    std::vector<uint8_t> bytes;
    uint16_t stages = input.ConsumeIntegralInRange<uint16_t>(1, 7);
    // The stage count and the periods are 16-bit little-endian values; all stay below 256, so the
    // high byte is 0.
    bytes.push_back(static_cast<uint8_t>(stages));
    bytes.push_back(0);
    // One short run of samples fills the rows of each waveform, which leaves input bytes for the
    // renderer's arguments.
    std::vector<uint8_t> samples = input.ConsumeBytes<uint8_t>(64);
    for (int waveform = 0; waveform < TONEGEN_WAVEFORMS; ++waveform) {
        uint16_t period = input.ConsumeIntegralInRange<uint16_t>(0, 81);
        bytes.push_back(static_cast<uint8_t>(period));
        bytes.push_back(0);
        // Two bytes a sample: 7 stages of period 81 take 1134 bytes. A period of 0 adds no rows.
        std::vector<uint8_t> rows = repeated(samples, size_t{2} * stages * period);
        bytes.insert(bytes.end(), rows.begin(), rows.end());
    }
    // Half of the tables are cut at an arbitrary length, possibly to nothing, so that the loader
    // also meets files that end early.
    if (input.ConsumeBool()) {
        bytes.resize(input.ConsumeIntegralInRange<size_t>(0, bytes.size()));
    }
    return bytes;
}

// The result has count elements even when the input runs out: the provider then returns the type's
// lowest value.
template <typename T> std::vector<T> values(FuzzedDataProvider& input, size_t count) {
    std::vector<T> result(count);
    for (T& value : result) {
        value = input.ConsumeIntegral<T>();
    }
    return result;
}

// Each Consume call takes bytes from the same input, so changing the order of these calls changes
// what a saved input stands for.
void render(FuzzedDataProvider& input, std::vector<uint8_t>& drone, const std::string& beatPath,
            const std::string& missingPath) {
    // Sizes may be negative or odd. 7 bytes give a vector of 3 samples, so a fourth sample would
    // fall outside it; zero and negative sizes give an empty vector.
    int32_t outBytes = input.ConsumeIntegralInRange<int32_t>(-4, 40000);
    std::vector<int16_t> out(static_cast<size_t>(outBytes > 0 ? outBytes / 2 : 0));
    std::vector<int16_t> beatBuffer(TONEGEN_BEAT_BUF_BYTES / 2);
    // Mixes chosen rates, unusable ones among them, with a range that goes two beyond
    // TONEGEN_RATE_MAX.
    int32_t rate = input.ConsumeBool()
                       ? input.PickValueInArray<int32_t>({11025, 11025, 8000, 1, 7, 44100, -1})
                       : input.ConsumeIntegralInRange<int32_t>(-2, TONEGEN_RATE_MAX + 2);
    int32_t instru = input.ConsumeIntegralInRange<int32_t>(-1, 5);
    int32_t srstr = input.ConsumeIntegralInRange<int32_t>(-11, 30);
    // This count sizes both echo arrays and is passed along with them, so the three must stay in
    // step.
    size_t echoCount = input.ConsumeIntegralInRange<size_t>(0, 6);
    std::vector<int16_t> delays = values<int16_t>(input, echoCount);
    std::vector<float> strengths(echoCount);
    for (float& strength : strengths) {
        strength = input.ConsumeBool() ? input.ConsumeFloatingPointInRange(-1.0f, 2.0f)
                                       : input.ConsumeFloatingPoint<float>();
    }
    int32_t beatCount = input.ConsumeIntegralInRange<int32_t>(-2, 30);
    // A negative count reaches the renderer as it is, with an empty pattern.
    std::vector<int32_t> pattern = values<int32_t>(input, beatCount > 0 ? beatCount : 0);
    for (int32_t& element : pattern) {
        // The remainder keeps its sign, so small elements run from -4 to 4: -7 gives -2.
        element = input.ConsumeBool() ? element % 5 : element;
    }
    float samplesPerAksharam = input.ConsumeBool()
                                   ? input.ConsumeFloatingPoint<float>()
                                   : input.ConsumeFloatingPointInRange(0.0f, 20000.0f);
    std::array<int32_t, 4> offsets{}, lengths{}, volumes{};
    // Entry 0 of the three arrays stays 0; only 1 to 3 are filled.
    for (size_t j = 1; j < 4; ++j) {
        offsets[j] = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(0, 3000)
                                         : input.ConsumeIntegral<int32_t>();
        lengths[j] = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(0, 3000)
                                         : input.ConsumeIntegral<int32_t>();
        volumes[j] = input.ConsumeIntegral<int32_t>();
    }
    int32_t soundCount = input.ConsumeIntegralInRange<int32_t>(-1, 5);
    int32_t restart = input.ConsumeBool();
    // The repeated zeros are weights: half of the picks leave debugging off.
    int32_t debugLevel = input.PickValueInArray<int32_t>({0, 0, 0, 1, 2, 5});
    const std::string& beatFile = input.ConsumeBool() ? beatPath : missingPath;

    size_t codes = input.ConsumeIntegralInRange<size_t>(0, 200);
    std::vector<int32_t> block;
    for (size_t i = 0; i < codes; ++i) {
        // Half of the codes come from 139 to 171, the others from the whole 32-bit range, so that
        // blocks mix plausible codes with wild ones.
        block.push_back(input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(139, 171)
                                            : input.ConsumeIntegral<int32_t>());
    }
    // The padding repeats 139, the lowest code of the narrow range, so a phrase begun by the last
    // arbitrary code reads on within the block.
    block.resize(block.size() + blockPadding, 139);
    dwrblk16bin(block.data(), out.data(), outBytes, reinterpret_cast<int16_t*>(drone.data()),
                beatBuffer.data(), rate, instru, srstr, static_cast<int32_t>(echoCount),
                delays.data(), strengths.data(), beatCount, samplesPerAksharam, pattern.data(),
                beatFile.c_str(), offsets.data(), lengths.data(), volumes.data(), soundCount,
                restart, debugLevel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Installed before the first library call, so that messages about bad input are dropped.
    tonegen_set_message_handler(ignore, nullptr);
    FuzzedDataProvider input(data, size);
    // Used for loading only; render draws its own instrument, so the two may differ.
    int32_t instru = input.ConsumeIntegralInRange<int32_t>(-1, 5);
    int32_t loadDebug = input.PickValueInArray<int32_t>({0, 0, 0, 3});
    std::vector<uint8_t> table =
        input.ConsumeBool() ? shapedTable(input)
                            : input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 20000));
    std::vector<uint8_t> droneHead =
        input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 64));
    size_t droneLength = input.ConsumeIntegralInRange<size_t>(0, 100000);
    std::vector<uint8_t> beats = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 256));

    std::string tablePath = writeFile("table.tbn", table);
    std::string dronePath = writeFile("drone.wav", repeated(droneHead, droneLength));
    // Up to 256 bytes repeated 40 times make a beat file of at most 10240 bytes.
    std::string beatPath = writeFile("beats.wav", repeated(beats, beats.size() * 40));
    // Nothing here creates this folder, so opening the file fails and the renderer meets a missing
    // beat file.
    std::string missingPath = "/tmp/fuzz_tonegen_missing/none.wav";
    std::vector<uint8_t> drone(TONEGEN_DRONE_BUF_BYTES);
    rdtbsrbn16(tablePath.c_str(), dronePath.c_str(), drone.data(), instru, loadDebug);
    // Up to three blocks follow one load, sharing the drone buffer, so a later call meets whatever
    // state the earlier ones left.
    int blocks = input.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < blocks; ++i) {
        render(input, drone, beatPath, missingPath);
    }
    return 0;
}
