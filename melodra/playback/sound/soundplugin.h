#pragma once

// The sound devices as a library of their own ("libmelodra_sound.so" in the program folder):
// each entry point makes a new device, to be deleted by the caller through its interface
// (melodra::playback::AudioOut, melodra::playback::MidiOut).

inline constexpr const char* kSoundLibrary = "libmelodra_sound.so";

extern "C" {
void* melodra_sound_audio_out();
void* melodra_sound_midi_out();
}
