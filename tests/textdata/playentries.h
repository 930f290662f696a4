#pragma once

#include "melodra/compiler/compiler.h"

#include <cmath>
#include <vector>

namespace melodra::testing {

// One entry of compiled play data in playing order: a note's pitch (0.1 Hz), its steady part
// and the glide from it into the next entry of its phrase (ticks). A rest has pitch 0 and its
// length as steady part; the last entry of a phrase has no glide, as the next phrase starts
// afresh. block is the number of the playing block the entry belongs to.
struct PlayEntry {
    int pitch;
    int steady;
    int glide;
    int block;
};

inline std::vector<PlayEntry> playEntries(const compiler::PlayData& data) {
    std::vector<PlayEntry> out;
    const auto& t = data.tdata;
    int block = 0;
    for (int k = 0; k < data.dataLen;) {
        int code = t[k];
        if (code == compiler::kBlockEnd) {
            ++block;
            ++k;
        } else if (code == compiler::kPlusMark || code == compiler::kDollarMark) {
            ++k;
        } else if (code == compiler::kRestHead) {
            out.push_back({0, t[k + 1], 0, block});
            k += 2;
        } else {
            int n = code - compiler::kRestHead;
            int at = k + 2;
            for (int j = 0; j < n; ++j) {
                bool last = j == n - 1;
                out.push_back({t[at], t[at + 1], last ? 0 : t[at + 2], block});
                at += last ? 2 : 3;
            }
            k = at;
        }
    }
    return out;
}

// How far pitch b lies above pitch a, in cents.
inline double centsAbove(int a, int b) {
    return 1200.0 * std::log2(double(b) / double(a));
}

} // namespace melodra::testing
