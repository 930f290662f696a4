/*
 * Computes the values the beat renderer reads from the settings: how many beats are active, how
 * far apart they lie, and where their tones start in the sound file.
 */
#include "settings.h"

#include "tonegen/tonegen.h"

namespace melodra::thaalam {

void setThaalamType(ThaalamSettings& settings, ThaalamType type) {
    settings.thaalamType = type;
    settings.activeBeatCount = (type == ThaalamType::Auto) ? settings.patternLength : 0;
}

float samplesPerAksharam(double tempo, int nadai) {
    return static_cast<float>(tempo * nadai / 100.0 * kSampleRate);
}

std::int32_t beatToneOffset(int srIdx) {
    constexpr std::int32_t kToneBytes = 6000;
    // srIdx -1 starts right after the header, srIdx 0 one tone later.
    constexpr std::int32_t kFirstTone = kToneBytes + TONEGEN_WAV_HEADER_BYTES;
    constexpr int kTonesBeforeLowest = 14; // -3 and -2 follow the twelve tones of -1..10
    // With a 44-byte header, srIdx -1 gives slot -1 and byte 44, 2 gives 18044, and -3 gives slot
    // 11 and byte 72044.
    int slot = (srIdx < -1) ? srIdx + kTonesBeforeLowest : srIdx;
    return kToneBytes * slot + kFirstTone;
}

void setBeatSoundOffsets(ThaalamSettings& settings, int srIdx) {
    settings.beatSoundOffsets[1] = beatToneOffset(srIdx);
    settings.beatSoundOffsets[2] = beatToneOffset(srIdx);
    settings.beatSoundOffsets[3] = TONEGEN_WAV_HEADER_BYTES;
}

} // namespace melodra::thaalam
