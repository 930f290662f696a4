#include "wavfile.h"

#include "melodra/common/samplerate.h"

#include <cstring>

namespace melodra::wavexport {

namespace {

void putLe(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // The lowest byte goes first: 11025 is 0x2B11 and is stored as 11 2B 00 00 when four bytes
        // are asked for.
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

std::array<std::uint8_t, 4> littleEndian32(std::uint32_t value) {
    std::array<std::uint8_t, 4> bytes{};
    putLe(bytes.data(), value, 4);
    return bytes;
}

// riffLength counts the file without its first 8 bytes, dataLength the samples alone. One second
// of sound has a dataLength of 22050 and a riffLength of 22086.
std::array<std::uint8_t, kWavHeaderBytes> wavHeader(std::uint32_t riffLength,
                                                    std::uint32_t dataLength) {
    std::array<std::uint8_t, kWavHeaderBytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    putLe(&h[4], riffLength, 4);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    // The format part is 16 bytes long: PCM, one channel, the sample rate, bytes per second, bytes
    // per sample frame and bits per sample.
    putLe(&h[16], 16, 4);
    putLe(&h[20], 1, 2);
    putLe(&h[22], 1, 2);
    putLe(&h[24], kSampleRate, 4);
    putLe(&h[28], 2 * kSampleRate, 4);
    putLe(&h[32], 2, 2);
    putLe(&h[34], 16, 2);
    std::memcpy(&h[36], "data", 4);
    putLe(&h[40], dataLength, 4);
    return h;
}

} // namespace melodra::wavexport
