#pragma once

#include "instruments.h"

#include <cstdint>
#include <string>
#include <vector>

namespace melodra::data {

// Headerless wave-table file: stage count, then per waveform its period length and its rows.
bool writeTable(const std::string& path, const WaveTable& table);
// Canonical 44-byte RIFF WAVE header, 16-bit mono at 11025 per second, then the samples.
bool writeWave(const std::string& path, const std::vector<int16_t>& samples);

} // namespace melodra::data
