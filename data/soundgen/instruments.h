#pragma once

#include <cstdint>
#include <vector>

namespace melodra::data {

// waves[k][i] is one period of stage i of waveform k.
struct WaveTable {
    std::vector<std::vector<std::vector<int16_t>>> waves;
};

WaveTable veenaTable();       // 11 waveforms x 6 stages
WaveTable fluteTable();       // Flute 1: 11 waveforms x 5 stages
WaveTable flute2Table();      // Flute 2: 11 waveforms x 5 stages, all safe over the whole range
WaveTable pluckedToneTable(); // the third instrument: 1 waveform x 6 stages

} // namespace melodra::data
