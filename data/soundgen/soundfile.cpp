/*
 * Writes wave tables and sounds as little-endian binary files. writeTable() and writeWave() build
 * the whole file in a string with put16() and put32(), then return the result of
 * writeAtomically().
 */
#include "soundfile.h"

#include "period.h"

#include <cstdio>
#include <fstream>

namespace melodra::data {
namespace {

// Masking also splits negative samples into their two's complement bytes, low byte first: -2 gives
// fe ff.
void put16(std::string& out, int v) {
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}

void put32(std::string& out, long v) {
    put16(out, int(v & 0xffff));
    put16(out, int((v >> 16) & 0xffff));
}

// Written beside the target and renamed into place, so a failed run never leaves half a file.
bool writeAtomically(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

bool writeTable(const std::string& path, const WaveTable& table) {
    std::string bytes;
    // One stage count serves the whole file, so the waveforms must agree on it, and front() needs
    // at least one of them. Eleven waveforms of 6 stages by 80 samples take 2 + 11 * (2 + 960) =
    // 10584 bytes.
    put16(bytes, int(table.waves.front().size()));
    for (const auto& wave : table.waves) {
        put16(bytes, int(wave.front().size()));
        for (const auto& stage : wave) {
            for (int16_t s : stage) {
                put16(bytes, s);
            }
        }
    }
    return writeAtomically(path, bytes);
}

bool writeWave(const std::string& path, const std::vector<int16_t>& samples) {
    long dataBytes = long(samples.size()) * 2;
    std::string bytes = "RIFF";
    // This size leaves out the first 8 of the 44 header bytes: 1000 samples give 2036.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, 1); // mono
    put32(bytes, kRate);
    put32(bytes, 2L * kRate);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    for (int16_t s : samples) {
        put16(bytes, s);
    }
    return writeAtomically(path, bytes);
}

} // namespace melodra::data
