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

// The four bytes of a RIFF size field.
std::array<std::uint8_t, 4> littleEndian32(std::uint32_t value);

} // namespace melodra::wavexport
