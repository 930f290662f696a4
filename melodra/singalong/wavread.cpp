#include "wavread.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace melodra::singalong {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

float sampleAt(const std::string& b, std::size_t at, const Format& f) {
    int bytes = f.bits / 8;
    if (f.code == kFloat) {
        std::uint32_t bitsOf = le(b, at, 4);
        float value = 0;
        std::memcpy(&value, &bitsOf, sizeof value);
        return value;
    }
    if (bytes == 1) {
        return (static_cast<float>(static_cast<unsigned char>(b[at])) - 128.0F) / 128.0F;
    }
    std::uint32_t raw = le(b, at, bytes);
    int shift = 32 - f.bits;
    auto value = static_cast<std::int32_t>(raw << shift);
    return static_cast<float>(value / 2147483648.0);
}

std::string formatProblem(const Format& f) {
    bool integer = f.code == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floating = f.code == kFloat && f.bits == 32;
    if (!integer && !floating) {
        return "not PCM of 8, 16, 24 or 32 bits nor 32-bit float";
    }
    if (f.channels < 1 || f.rate < 1000 || f.rate > 384000) {
        return "an unusable channel count or sample rate";
    }
    return "";
}

} // namespace

WavReadResult readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {{}, "it cannot be read"};
    }
    return parseWav({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

WavReadResult parseWav(const std::string& b) {
    WavReadResult result;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        result.error = "it is not a WAVE file";
        return result;
    }
    Format format;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::size_t size = le(b, at + 4, 4);
        std::size_t body = at + 8;
        std::size_t available = std::min(size, b.size() - body);
        if (b.compare(at, 4, "fmt ") == 0 && available >= 16) {
            format.code = static_cast<std::uint16_t>(le(b, body, 2));
            format.channels = static_cast<int>(le(b, body + 2, 2));
            format.rate = static_cast<int>(le(b, body + 4, 4));
            format.bits = static_cast<int>(le(b, body + 14, 2));
            if (format.code == kExtensible && available >= 26) {
                format.code = static_cast<std::uint16_t>(le(b, body + 24, 2));
            }
        } else if (b.compare(at, 4, "data") == 0) {
            dataAt = body;
            // A recorder that stopped early may leave the size unwritten: take what is there.
            dataSize = available;
            break;
        }
        at = body + size + (size & 1);
    }
    if (format.code == 0 || dataAt == 0) {
        result.error = "it has no sound format or no sound data";
        return result;
    }
    if (std::string problem = formatProblem(format); !problem.empty()) {
        result.error = "it holds " + problem;
        return result;
    }
    std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bits / 8);
    std::size_t frames = dataSize / frameBytes;
    result.sound.rate = format.rate;
    result.sound.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < format.channels; ++c) {
            sum += sampleAt(
                b, dataAt + i * frameBytes + static_cast<std::size_t>(c) * (format.bits / 8),
                format);
        }
        result.sound.samples[i] = sum / static_cast<float>(format.channels);
    }
    return result;
}

} // namespace melodra::singalong
