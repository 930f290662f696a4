// Draws the sonogram of a 16-bit mono .wav file (as the export writes it) into a PNG, with
// the waveform above it, for looking at renders: clicks show as vertical lines through every
// frequency, clipping as flat tops in the waveform.
// Usage: sonogram INPUT.wav OUTPUT.png [from-seconds [length-seconds]]

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWindow = 512;
constexpr size_t kWidth = 1500; // columns aimed at, whatever the stretch shown
constexpr int kBins = kWindow / 2;
constexpr int kWaveHeight = 200;
constexpr int kHeight = kWaveHeight + 2 * kBins;
constexpr double kFloorDb = -100.0;

std::vector<int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples;
    // Samples are taken from a fixed offset of 44 bytes, and the header fields are not read. A
    // file that cannot be opened yields no bytes and so an empty result; an odd last byte is
    // dropped.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // Low byte first: e8 03 becomes 0x03e8 = 1000. The uint8_t casts stop a negative char from
        // spreading its sign over the high byte.
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                               static_cast<uint8_t>(bytes[at + 1]) << 8));
    }
    return samples;
}

// Works in place by radix-2 steps, so the size must be a power of two. Nothing is scaled here;
// main divides by the sum of its window instead.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, j counting along with i but from the top bit down:
    // for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. The test i < j swaps each pair once, as a second
    // swap would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins pairs of finished transforms of half the length, which is why the reordering
    // has to come first.
    for (size_t length = 2; length <= n; length <<= 1) {
        std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / double(length));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k) {
                std::complex<double> u = a[i + k];
                std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Black through blue, red and yellow to white as the level rises.
std::array<uint8_t, 3> colour(double level) {
    level = std::clamp(level, 0.0, 1.0);
    auto ramp = [&](double from, double to) {
        return static_cast<uint8_t>(255.0 * std::clamp((level - from) / (to - from), 0.0, 1.0));
    };
    // Blue fades out between 0.4 and 0.6 and returns above 0.85 to make white. Level 0.5 gives red
    // 182, green 0 and blue 255 - 127 = 128.
    return {ramp(0.25, 0.6), ramp(0.55, 0.9),
            static_cast<uint8_t>(std::max<int>(ramp(0.0, 0.3) - ramp(0.4, 0.6), ramp(0.85, 1.0)))};
}

uint32_t crc32(const std::string& data) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length.
    std::string body = std::string(type) + data;
    png += body;
    put32(png, crc32(body));
}

// An RGB PNG whose zlib stream holds stored (uncompressed) blocks: no library needed.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(&rgb[size_t(y) * width * 3]), size_t(width) * 3);
    }
    std::string z = "\x78\x01";
    // The length field of a stored block has 16 bits, so the rows are cut into pieces of at most
    // 65535 bytes. A picture 1502 pixels wide has 712 * 4507 = 3208984 bytes and takes 49 blocks.
    for (size_t at = 0; at < raw.size(); at += 65535) {
        size_t length = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + length == raw.size() ? '\1' : '\0');
        z.push_back(static_cast<char>(length & 0xff));
        z.push_back(static_cast<char>(length >> 8));
        z.push_back(static_cast<char>(~length & 0xff));
        z.push_back(static_cast<char>((~length >> 8) & 0xff));
        z.append(raw, at, length);
    }
    // The Adler-32 sum that ends a zlib stream runs over the rows with their filter bytes, without
    // the block headers.
    uint32_t a = 1;
    uint32_t b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, b << 16 | a);
    std::string header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    // The explicit length is needed because the string would otherwise end at its first zero byte.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), std::streamsize(png.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sonogram INPUT.wav OUTPUT.png [from [length]]\n");
        return 2;
    }
    std::vector<int16_t> samples = readSamples(argv[1]);
    // Seconds become samples at a fixed 11025 per second, so 1.5 is sample 16537. A start past the
    // end leaves nothing, which the size check below reports.
    size_t from = argc > 3 ? std::min(samples.size(), size_t(std::atof(argv[3]) * 11025.0)) : 0;
    samples.erase(samples.begin(), samples.begin() + long(from));
    if (argc > 4) {
        samples.resize(std::min(samples.size(), size_t(std::atof(argv[4]) * 11025.0)));
    }
    if (samples.size() < size_t(kWindow)) {
        std::fprintf(stderr, "sonogram: %s holds too few samples\n", argv[1]);
        return 1;
    }
    // One second, 11025 samples, gives a hop of 7 and (11025 - 512) / 7 + 1 = 1502 columns. The
    // width stops where a whole window still fits, so the last transform does not read past the
    // samples.
    const size_t kHop = std::max<size_t>(1, samples.size() / kWidth);
    const int width = int((samples.size() - kWindow) / kHop) + 1;
    std::vector<uint8_t> rgb(size_t(width) * kHeight * 3, 0);
    auto pixel = [&](int x, int y, std::array<uint8_t, 3> c) {
        std::copy(c.begin(), c.end(), rgb.begin() + (size_t(y) * width + x) * 3);
    };
    std::vector<double> hann(kWindow);
    double windowSum = 0.0;
    for (int n = 0; n < kWindow; ++n) {
        hann[n] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * n / kWindow);
        windowSum += hann[n];
    }
    for (int x = 0; x < width; ++x) {
        size_t start = size_t(x) * kHop;
        // Both extremes start at zero, so the bar reaches the centre line even where all samples
        // of the column share one sign.
        int low = 0;
        int high = 0;
        for (size_t n = start; n < start + kHop; ++n) {
            low = std::min<int>(low, samples[n]);
            high = std::max<int>(high, samples[n]);
        }
        int middle = kWaveHeight / 2;
        for (int y = 0; y < kWaveHeight; ++y) {
            int value = (middle - y) * 65536 / kWaveHeight;
            bool inside = value >= low && value <= high;
            pixel(x, y,
                  inside ? std::array<uint8_t, 3>{120, 220, 120}
                         : (y == middle ? std::array<uint8_t, 3>{60, 60, 60}
                                        : std::array<uint8_t, 3>{0, 0, 0}));
        }
        std::vector<std::complex<double>> frame(kWindow);
        for (int n = 0; n < kWindow; ++n) {
            frame[n] = hann[n] * samples[start + n] / 32768.0;
        }
        fft(frame);
        for (int k = 0; k < kBins; ++k) {
            // Twice the bin over the window's sum gives back the amplitude of a sine centred on
            // that bin, so full scale reads 1.0, or 0 dB. The 1e-12 keeps silence finite at -240
            // dB, which colour clamps to black.
            double magnitude = 2.0 * std::abs(frame[k]) / windowSum;
            double db = 20.0 * std::log10(std::max(magnitude, 1e-12));
            auto c = colour((db - kFloorDb) / -kFloorDb);
            // Two rows per bin, counted from the bottom: bin 0 fills rows 711 and 710, bin 255
            // rows 201 and 200, just under the waveform.
            pixel(x, kHeight - 1 - 2 * k, c);
            pixel(x, kHeight - 2 - 2 * k, c);
        }
    }
    return writePng(argv[2], width, kHeight, rgb) ? 0 : 1;
}
