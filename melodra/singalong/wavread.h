#pragma once

#include <string>
#include <vector>

namespace melodra::singalong {

// A recording as one channel of samples from -1 to 1.
struct MonoSound {
    int rate = 0;
    std::vector<float> samples;
};

struct WavReadResult {
    MonoSound sound;
    std::string error; // empty when the file was read, else why not ("it is not a WAVE file")
};

// Reads a RIFF WAVE file of integer PCM (8, 16, 24 or 32 bits) or 32-bit float samples; the
// channels of a stereo or multi-channel file are averaged.
WavReadResult readWav(const std::string& path);
// The same from the file's bytes.
WavReadResult parseWav(const std::string& bytes);

} // namespace melodra::singalong
