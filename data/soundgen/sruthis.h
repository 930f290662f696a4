#pragma once

namespace melodra::data {

struct Sruthi {
    int srIdx;
    int srMul; // upper Sa of the drone pitch, 0.1 Hz
    const char* droneFile;
};

inline constexpr Sruthi kSruthis[] = {
    {-3, 4400, "srlo6.wav"}, {-2, 4662, "srlo6he.wav"}, {-1, 4939, "srhfe.wav"},
    {0, 5233, "sr1e2.wav"},  {1, 5544, "sr1he.wav"},    {2, 5873, "sr2e.wav"},
    {3, 6223, "sr2he.wav"},  {4, 6593, "sr3e.wav"},     {5, 6985, "sr4e.wav"},
    {6, 7400, "sr4he.wav"},  {7, 7840, "sr5.wav"},      {8, 8306, "sr5h.wav"},
    {9, 8800, "sr6b.wav"},   {10, 9323, "sr6hb.wav"}};

// The Sa of a drone pitch as the veena plays it (two octaves below the upper Sa), in Hz.
inline double veenaSaHz(int srMul) {
    return srMul / 40.0;
}

} // namespace melodra::data
