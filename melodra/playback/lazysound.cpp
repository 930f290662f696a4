#include "lazysound.h"

#include "melodra/playback/sound/soundplugin.h"

#include <dlfcn.h>

namespace melodra::playback {

void* SoundLibrary::entry(const char* name) {
    if (library_ == nullptr && failure_.empty()) {
        std::string path = folder_ + (folder_.ends_with('/') ? "" : "/") + kSoundLibrary;
        // Never unloaded: SDL and FluidSynth may leave threads running to the end.
        library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library_ == nullptr) {
            const char* why = dlerror();
            failure_ =
                "the sound library could not be loaded (" + std::string(why ? why : path) + ")";
        }
    }
    return library_ == nullptr ? nullptr : dlsym(library_, name);
}

std::unique_ptr<AudioOut> SoundLibrary::makeAudioOut() {
    using Make = void* (*)();
    auto make = reinterpret_cast<Make>(entry("melodra_sound_audio_out"));
    return std::unique_ptr<AudioOut>(make ? static_cast<AudioOut*>(make()) : nullptr);
}

std::unique_ptr<MidiOut> SoundLibrary::makeMidiOut() {
    using Make = void* (*)();
    auto make = reinterpret_cast<Make>(entry("melodra_sound_midi_out"));
    return std::unique_ptr<MidiOut>(make ? static_cast<MidiOut*>(make()) : nullptr);
}

bool LazyAudioOut::readVolume(int device, std::uint32_t& volume) {
    if (device_) {
        return device_->readVolume(device, volume);
    }
    volume = volume_;
    return true;
}

void LazyAudioOut::setVolume(int device, std::uint32_t volume) {
    volume_ = volume;
    if (device_) {
        device_->setVolume(device, volume);
    }
}

int LazyAudioOut::open() {
    if (!device_) {
        device_ = library_.makeAudioOut();
        if (!device_) {
            return kDeviceError;
        }
        device_->setVolume(-1, volume_);
    }
    return device_->open();
}

bool LazyMidiOut::open() {
    if (!synth_) {
        synth_ = library_.makeMidiOut();
    }
    return synth_ && synth_->open();
}

std::string LazyMidiOut::failure() const {
    if (!synth_) {
        return library_.failure().empty() ? MidiOut::failure() : library_.failure();
    }
    return synth_->failure();
}

} // namespace melodra::playback
