#pragma once

// A reference of how the synthesizer renders a one-note phrase mixed with the drone, for level
// checks on the generated sounds (no echo, no beats).

#include "soundfiles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace melodra::data::test {

inline constexpr int kRate = 11025;

struct NoteRender {
    std::vector<int> samples;
    int stagePoints[6] = {};
};

// pitch in 0.1 Hz, ticks of 1/1600 s, srstr the drone weight passed to the renderer.
inline NoteRender renderNote(const Table& table, int instru, int band, int pitch, int ticks,
                             const std::vector<int16_t>& drone, int srstr) {
    NoteRender out;
    const int totsamp = kRate * ticks / 1600;
    const int stages = table.stages;
    static const int veenaTimes[6] = {0, 12, 80, 130, 220, 400};
    static const int thirdTimes[6] = {0, 15, 50, 100, 180, 280};
    int* points = out.stagePoints;
    if (instru <= 2) {
        for (int i = 0; i < stages; ++i) {
            points[i] = kRate * (instru == 2 ? thirdTimes : veenaTimes)[i] / 100;
        }
    } else {
        int flute[5] = {0, kRate / 20, totsamp - kRate / 4, totsamp - kRate / 10, totsamp};
        std::copy(flute, flute + 5, points);
    }
    const auto& wave = table.waves[band];
    const int length = table.lengths[band];
    const float gain = 9 / 9.0F;
    const float increment = float(pitch) * length / kRate / 10;
    float phase = 0.0F;
    size_t srcnt = 0;
    for (int p = 0; p < totsamp; ++p) {
        phase = phase + increment;
        if (phase >= length) {
            phase -= length;
        }
        int k = int(phase);
        int c0 = k % length;
        int c1 = c0 + 1 == length ? 0 : c0 + 1;
        float frac = phase - float(k);
        int j = 0;
        while (j < stages - 1 && points[j] <= p) {
            ++j;
        }
        int s = j - 1;
        int a = int(wave[s][c0] + (wave[s][c1] - wave[s][c0]) * frac);
        int b = int(wave[s + 1][c0] + (wave[s + 1][c1] - wave[s + 1][c0]) * frac);
        int dif = points[s + 1] - points[s];
        int blend = dif == 0 ? 0 : (b - a) * (p - points[s]) / dif;
        if (instru <= 2 && p > points[5]) {
            a = 0;
            blend = 0;
        }
        int v = a + blend;
        float mixed = (float(drone[srcnt]) * srstr + float(10 * v) * gain) / float(srstr + 10);
        out.samples.push_back(int(mixed));
        srcnt = srcnt + 1 == drone.size() ? 0 : srcnt + 1;
    }
    return out;
}

} // namespace melodra::data::test
