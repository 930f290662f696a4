// Any bytes as a recording to score: the reader says what is wrong or gives samples, and the
// pitch tracker takes whatever samples come.
#include "melodra/singalong/pitchtracker.h"
#include "melodra/singalong/wavread.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    melodra::singalong::WavReadResult result =
        melodra::singalong::parseWav(std::string(reinterpret_cast<const char*>(data), size));
    if (result.error.empty() && result.sound.samples.size() < 20000) {
        melodra::singalong::trackPitch(result.sound);
    }
    return 0;
}
