#pragma once

// Renders a one-note phrase through the synthesizer itself, mixed with a drone (no echo, no
// beats), for the level checks on the generated sounds.

#include "tonegen/tonegen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace melodra::data::test {

inline constexpr int kRate = 11025;

struct NoteRender {
    std::vector<int16_t> samples;
    int stagePoints[TONEGEN_STAGES] = {};
};

// pitch in 0.1 Hz, ticks of 1/1600 s, srstr the drone weight; with muteDrone the drone buffer
// is emptied after loading, so the render holds the note alone at the same weight.
inline NoteRender renderNote(const char* tableFile, const char* droneFile, int instru, int band,
                             int pitch, int ticks, int srstr, bool muteDrone = false) {
    NoteRender out;
    std::vector<int16_t> srBuf(TONEGEN_DRONE_BUF_BYTES / 2);
    if (rdtbsrbn16(tableFile, droneFile, srBuf.data(), instru, 0) != 0) {
        return out;
    }
    if (muteDrone) {
        std::fill(srBuf.begin(), srBuf.end(), 0);
    }
    srcnt = 0;
    out.samples.resize(100000);
    std::vector<int16_t> beatBuf(TONEGEN_BEAT_BUF_BYTES / 2);
    const int32_t none[TONEGEN_BEAT_SOUNDS + 1] = {};
    const int32_t block[] = {151, band, pitch, ticks, 149};
    int32_t n = dwrblk16bin(block, out.samples.data(), int32_t(out.samples.size() * 2),
                            srBuf.data(), beatBuf.data(), kRate, instru, srstr, 0, nullptr, nullptr,
                            0, 0.0F, none, "", none, none, none, 0, 0, 0);
    out.samples.resize(std::max(n, 0));
    std::copy(sampsttbl, sampsttbl + TONEGEN_STAGES, out.stagePoints);
    return out;
}

} // namespace melodra::data::test
