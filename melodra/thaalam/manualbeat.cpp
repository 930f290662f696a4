/*
 * Keeps the program and note of the manual beat as hex text in ThaalamSettings and packs them into
 * MIDI short messages. A new instrument or pitch stores its offset and then recomputes the note,
 * which strokeMessages later reads back.
 */
#include "manualbeat.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace melodra::thaalam {

namespace {

constexpr int kHighestNote = 114;
constexpr int kLowestNote = 48;
constexpr std::array<const char*, 3> kPrograms{"72", "73", "75"};
constexpr int kBellOffset = 36;
constexpr std::uint32_t kProgramChange = 0xC0;
constexpr std::uint32_t kNoteOn = 0x90;
constexpr std::uint32_t kNoteOff = 0x80;
constexpr std::uint32_t kNoteOnVelocity = 0x75;
constexpr std::uint32_t kNoteOffVelocity = 0x30;

// Text that does not begin with a hex digit leaves 0. The mask keeps the result within the 7 bits
// of a MIDI data byte.
std::uint32_t hexByte(const std::string& text) {
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value & 0x7F;
}

// The status goes in the lowest byte: 0x90, 0x48 and 0x75 give 0x754890.
std::uint32_t shortMessage(std::uint32_t status, std::uint32_t first, std::uint32_t second) {
    return status | (first << 8) | (second << 16);
}

} // namespace

void updateManualBeatNote(ThaalamSettings& settings, int srIdx) {
    // Only the top is limited. Index 0 with pitch offset 12 and bell offset 36 gives 96, stored as
    // "60"; a sum of 118 is cut to 114, "72".
    int note = std::min(kHighestNote, srIdx + settings.pitchNoteOffset +
                                          settings.instrumentNoteOffset + kLowestNote);
    std::array<char, 8> digits{};
    auto end = std::to_chars(digits.data(), digits.data() + digits.size(), note, 16).ptr;
    std::string text(digits.data(), end);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    settings.manualBeatNote = text;
}

void setManualInstrument(ThaalamSettings& settings, int instrument, int srIdx) {
    // Clamped first because it indexes kPrograms below.
    instrument = std::clamp(instrument, kBell, kDrum);
    settings.manualInstrument = instrument;
    settings.manualBeatProgram = kPrograms[static_cast<std::size_t>(instrument)];
    settings.instrumentNoteOffset = (instrument == kBell) ? kBellOffset : 0;
    updateManualBeatNote(settings, srIdx);
}

void setManualPitch(ThaalamSettings& settings, int pitch, int srIdx) {
    pitch = std::clamp(pitch, 0, 2);
    settings.manualPitch = pitch;
    // Twelve semitones make an octave, so pitch 2 raises the note by 24.
    settings.pitchNoteOffset = 12 * pitch;
    updateManualBeatNote(settings, srIdx);
}

StrokeMessages strokeMessages(const ThaalamSettings& settings) {
    std::uint32_t program = hexByte(settings.manualBeatProgram);
    std::uint32_t note = hexByte(settings.manualBeatNote);
    return {shortMessage(kProgramChange, program, 0), shortMessage(kNoteOn, note, kNoteOnVelocity),
            shortMessage(kNoteOff, note, kNoteOffVelocity)};
}

} // namespace melodra::thaalam
