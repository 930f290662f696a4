#include "fixtures.h"

#include <fstream>
#include <unistd.h>

namespace tonegen::testing {
namespace {

// Low byte first: 10000 is 0x2710 and becomes 0x10, 0x27.
void putWord(std::vector<uint8_t>& bytes, uint16_t word) {
    bytes.push_back(static_cast<uint8_t>(word & 0xff));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
}

void record(const char* text, const char* title, void* context) {
    // The context is the Fixture that registered itself, so it must still be alive when a message
    // arrives.
    static_cast<Fixture*>(context)->messages.emplace_back(text, title);
}

} // namespace

std::vector<uint8_t> tableBytes(uint16_t stages, const std::vector<Waveform>& waveforms) {
    std::vector<uint8_t> bytes;
    putWord(bytes, stages);
    for (const Waveform& waveform : waveforms) {
        // The period is taken from the first row alone, so all rows of a waveform need the same
        // length. A waveform without rows gets period 0. Stages and waveform counts are not
        // checked, which lets tests build tables the loader refuses.
        putWord(bytes, static_cast<uint16_t>(waveform.empty() ? 0 : waveform[0].size()));
        for (const std::vector<int16_t>& row : waveform) {
            for (int16_t sample : row) {
                putWord(bytes, static_cast<uint16_t>(sample));
            }
        }
    }
    return bytes;
}

std::vector<Waveform> constantWaveforms(int stages, int period, int (*value)(int band, int stage)) {
    std::vector<Waveform> waveforms;
    for (int band = 0; band < TONEGEN_WAVEFORMS; ++band) {
        Waveform waveform;
        for (int stage = 0; stage < stages; ++stage) {
            waveform.emplace_back(period, static_cast<int16_t>(value(band, stage)));
        }
        waveforms.push_back(waveform);
    }
    return waveforms;
}

std::vector<Waveform> rampWaveforms(int stages, int period) {
    std::vector<int16_t> ramp;
    for (int i = 0; i < period; ++i) {
        // Fits 16 bits up to i = 327.
        ramp.push_back(static_cast<int16_t>(100 * i));
    }
    return std::vector<Waveform>(TONEGEN_WAVEFORMS, Waveform(stages, ramp));
}

std::vector<uint8_t> waveBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(44, 'h');
    for (int16_t sample : samples) {
        putWord(bytes, static_cast<uint16_t>(sample));
    }
    return bytes;
}

std::vector<uint8_t> beatFileBytes() {
    std::vector<int16_t> samples(3000, 1000);
    // Appends 3000 samples of 2000; the first 3000 take 6000 bytes, so these start at byte 44 +
    // 6000 = 6044.
    samples.resize(6000, 2000);
    return waveBytes(samples);
}

Fixture::Fixture() {
    tonegen_set_message_handler(record, this);
    srcnt = 0;
    absampos = 0;
    ltalpt = 0.0;
    curaksh = 0;
    curTalSound = 0;
    talendpt = 0;
    talPos = 0;
    abstick = 0;
}

Fixture::~Fixture() {
    tonegen_set_message_handler(nullptr, nullptr);
}

std::string Fixture::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned. An existing file of that name is replaced.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path(name);
}

int32_t Fixture::load(const std::vector<uint8_t>& table, const std::vector<int16_t>& drone,
                      int32_t instru) {
    return rdtbsrbn16(write("table.tbn", table).c_str(),
                      write("drone.wav", waveBytes(drone)).c_str(), droneBuffer.data(), instru, 0);
}

int32_t Render::operator()(const std::vector<int32_t>& block) {
    // The number of taps comes from delays, so strengths needs at least as many entries.
    return dwrblk16bin(block.data(), out.data(), outBytes, drone, beatBuffer.data(), rate, instru,
                       srstr, static_cast<int32_t>(delays.size()), delays.data(), strengths.data(),
                       activeBeatCount, samplesPerAksharam, pattern.data(), beatFile.c_str(),
                       offsets.data(), lengths.data(), volumes.data(), soundCount, restart,
                       debugLevel);
}

} // namespace tonegen::testing
