#include "soundplugin.h"

#include "sdlaudioout.h"
#include "strokemidiout.h"

extern "C" {

void* melodra_sound_audio_out() {
    return static_cast<melodra::playback::AudioOut*>(new melodra::playback::SdlAudioOut);
}

void* melodra_sound_midi_out() {
    return static_cast<melodra::playback::MidiOut*>(new melodra::playback::StrokeMidiOut);
}

} // extern "C"
