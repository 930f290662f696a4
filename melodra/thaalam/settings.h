#pragma once

#include "melodra/common/samplerate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace melodra::thaalam {

// Room for the beat pattern. The longest cycle the dialog makes has 29 elements (Dhruva, jathi
// 9); a pattern read from a notation file keeps only its first kPatternCapacity elements.
inline constexpr std::size_t kPatternCapacity = 64;

enum class ThaalamType { None = 0, Manual = 1, Auto = 2 };

// The one record of thaalam settings, owned by the main window. The arrays indexed by beat
// kind (1..3) leave index 0 unused, as the renderer expects them.
struct ThaalamSettings {
    ThaalamType thaalamType = ThaalamType::Manual;
    ThaalamType previousThaalamType = ThaalamType::None;
    int talaIndex = 4;
    int jathi = 4;
    int nadai = 4;
    int namedTalaNadai = 4;
    std::array<std::int32_t, kPatternCapacity> beatPattern{1, 2, 2, 2, 1, 2, 1, 2};
    int patternLength = 8;
    // 0 unless the type is Auto; the start type is Manual.
    std::int32_t activeBeatCount = 0;
    float samplesPerAksharam = 14112.0F;
    std::string beatSoundFile = "talsnd10.wav";
    std::array<std::int32_t, 4> beatSoundOffsets{0, 18044, 18044, 44};
    std::array<std::int32_t, 4> beatSoundLengths{0, 1300, 200, 100};
    std::array<std::int32_t, 4> beatSoundVolumes{0, 6, 3, 0};
    std::int32_t beatSoundCount = 2;

    // Manual strokes on the MIDI synthesizer.
    int manualInstrument = 0;
    int manualPitch = 2;
    std::string manualBeatProgram = "72";
    int instrumentNoteOffset = 36;
    int pitchNoteOffset = 24;
    std::string manualBeatNote = "6E";
};

// Sets the type; automatic beats run only with Auto. The pattern itself never changes here.
void setThaalamType(ThaalamSettings& settings, ThaalamType type);

// Samples from one aksharam's beat to the next: tempo (0.01 s per note) x nadai / 100 x rate.
float samplesPerAksharam(double tempo, int nadai);

// Byte offset in the beat-sound file of the tone for drone pitch srIdx (-3..10). The file holds
// the tones of -1..10 in order from byte 44, then those of -3 and -2 after them.
std::int32_t beatToneOffset(int srIdx);

// Points the beat and the count sound at the tone of a drone pitch (start-up, Sruthi menu).
void setBeatSoundOffsets(ThaalamSettings& settings, int srIdx);

} // namespace melodra::thaalam
