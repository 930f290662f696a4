/*
 * Reads whole files into memory and decodes them as little-endian 16-bit data: wave tables through
 * readTable, sound files through readWave. Both readers check sizes before they decode and report
 * a short file through their result instead of throwing. The header check works on the 44 bytes
 * that readWave keeps.
 */
#pragma once

// Readers of the generated sound files, in the layouts the synthesizer loads.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace melodra::data::test {

inline std::vector<uint8_t> fileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, which the readers below treat as too
    // short.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline int u16(const std::vector<uint8_t>& b, size_t at) {
    // The low byte comes first. There is no bounds check, so callers make sure that at + 1 lies
    // inside the vector.
    return b[at] | (b[at + 1] << 8);
}
inline int16_t s16(const std::vector<uint8_t>& b, size_t at) {
    // Values from 0x8000 up turn negative: the bytes FF FF give -1.
    return int16_t(u16(b, at));
}
inline long u32(const std::vector<uint8_t>& b, size_t at) {
    return u16(b, at) | (long(u16(b, at + 2)) << 16);
}

// waves[k][i][l]: sample l of stage i of waveform k.
struct Table {
    bool complete = false; // every declared sample was there, and nothing follows
    int stages = 0;
    std::vector<int> lengths;
    std::vector<std::vector<std::vector<int16_t>>> waves;
};

inline Table readTable(const std::string& path, int waveCount) {
    Table t;
    auto b = fileBytes(path);
    if (b.size() < 2) {
        return t;
    }
    t.stages = u16(b, 0);
    size_t at = 2;
    for (int k = 0; k < waveCount; ++k) {
        if (at + 2 > b.size()) {
            return t;
        }
        int length = u16(b, at);
        at += 2;
        // The stages of a waveform follow its length word one after another, two bytes a sample: 6
        // stages of 80 samples take 960 bytes. Returning here leaves complete false and keeps the
        // waveforms read so far.
        if (at + size_t(2 * t.stages * length) > b.size()) {
            return t;
        }
        t.lengths.push_back(length);
        std::vector<std::vector<int16_t>> wave(t.stages);
        for (auto& row : wave) {
            for (int l = 0; l < length; ++l, at += 2) {
                row.push_back(s16(b, at));
            }
        }
        t.waves.push_back(wave);
    }
    t.complete = at == b.size();
    return t;
}

struct Wave {
    std::vector<uint8_t> header; // the first 44 bytes
    std::vector<int16_t> samples;
};

inline Wave readWave(const std::string& path) {
    Wave w;
    auto b = fileBytes(path);
    if (b.size() < 44) {
        return w;
    }
    w.header.assign(b.begin(), b.begin() + 44);
    // An odd byte at the end is ignored.
    for (size_t at = 44; at + 1 < b.size(); at += 2) {
        w.samples.push_back(s16(b, at));
    }
    return w;
}

// A canonical 44-byte header of 16-bit mono PCM at 11025 per second over dataBytes of samples.
inline bool isCanonicalHeader(const std::vector<uint8_t>& h, long dataBytes) {
    auto text = [&](size_t at, const char* what) {
        return std::string(h.begin() + long(at), h.begin() + long(at) + 4) == what;
    };
    // The size test must stay first, as it stops the reads that follow from running past a shorter
    // header.
    return h.size() == 44 && text(0, "RIFF") && u32(h, 4) == 36 + dataBytes && text(8, "WAVE") &&
           text(12, "fmt ") && u32(h, 16) == 16 && u16(h, 20) == 1 && u16(h, 22) == 1 &&
           u32(h, 24) == 11025 && u32(h, 28) == 22050 && u16(h, 32) == 2 && u16(h, 34) == 16 &&
           text(36, "data") && u32(h, 40) == dataBytes;
}

} // namespace melodra::data::test
