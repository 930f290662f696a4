#pragma once

#include <cstdint>
#include <vector>

namespace melodra::data {

// Peak of each instrument's loudest stage. The levels make the instruments equally loud, not
// equally peaked: a veena phrase is one pluck that dies away, so its peak stands far above a
// flute's of the same loudness; and it leaves a stroke room above the veena in the full mix.
inline constexpr double kVeenaPeak = 22400.0;
// The third instrument's soft pluck.
inline constexpr double kPluckedPeak = 28000.0;
inline constexpr double kFlute1Peak = 8750.0;
inline constexpr double kFlute2Peak = 9080.0;

// waves[k][i] is one period of stage i of waveform k.
struct WaveTable {
    std::vector<std::vector<std::vector<int16_t>>> waves;
};

WaveTable veenaTable();       // 11 waveforms x 6 stages
WaveTable fluteTable();       // Flute 1: 11 waveforms x 5 stages
WaveTable flute2Table();      // Flute 2: 11 waveforms x 5 stages, all safe over the whole range
WaveTable pluckedToneTable(); // the third instrument: 1 waveform x 6 stages

} // namespace melodra::data
