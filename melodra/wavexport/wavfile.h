#pragma once

#include "tonegen/tonegen.h"

#include <array>
#include <cstdint>
#include <string>

namespace melodra::wavexport {

inline constexpr int kWavHeaderBytes = TONEGEN_WAV_HEADER_BYTES;

// Canonical RIFF WAVE header of 16-bit mono PCM at 11025 samples per second.
std::array<std::uint8_t, kWavHeaderBytes> wavHeader(std::uint32_t riffLength,
                                                    std::uint32_t dataLength);

enum class FileFault { None, DiskFull, AccessDenied, Other };

struct FileResult {
    FileFault fault = FileFault::None;
    std::string errorText; // the platform's description
};

// Replaces the file by one holding the header with both sizes 0.
FileResult createWavFile(const std::string& path);
// Writes length - 8 at offset 4 and length - 44 at offset 40; gives the file's length.
FileResult fillWavSizes(const std::string& path, long long& length);

} // namespace melodra::wavexport
