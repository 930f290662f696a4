#pragma once

#include "audioout.h"
#include "midiout.h"

#include <memory>
#include <string>

namespace melodra::playback {

// The sound library of the program folder, loaded at the first call that needs a device and
// kept to the end; false (with the reason) when it cannot be.
class SoundLibrary {
  public:
    explicit SoundLibrary(std::string folder) : folder_(std::move(folder)) {}
    std::unique_ptr<AudioOut> makeAudioOut();
    std::unique_ptr<MidiOut> makeMidiOut();
    const std::string& failure() const { return failure_; }

  private:
    void* entry(const char* name);
    std::string folder_;
    void* library_ = nullptr;
    std::string failure_;
};

// The wave output, made from the library when it first opens. Until then it answers start-up's
// questions itself: the default output takes the program's format and its volume is the
// program's own gain, so the volume bar shows.
class LazyAudioOut : public AudioOut {
  public:
    explicit LazyAudioOut(SoundLibrary& library) : library_(library) {}
    int deviceCount() override { return device_ ? device_->deviceCount() : 0; }
    bool acceptsFormat(int device, int bits) override {
        return device_ ? device_->acceptsFormat(device, bits) : device == -1;
    }
    bool readVolume(int device, std::uint32_t& volume) override;
    void setVolume(int device, std::uint32_t volume) override;
    int open() override;
    int queue(int buffer, const std::int16_t* samples, int bytes) override {
        return device_ ? device_->queue(buffer, samples, bytes) : kDeviceError;
    }
    bool done(int buffer) override { return device_ ? device_->done(buffer) : true; }
    bool lost() override { return device_ ? device_->lost() : false; }
    void pause() override { forward(&AudioOut::pause); }
    void resume() override { forward(&AudioOut::resume); }
    void reset() override { forward(&AudioOut::reset); }
    void close() override { forward(&AudioOut::close); }

  private:
    void forward(void (AudioOut::*call)()) {
        if (device_) {
            (device_.get()->*call)();
        }
    }
    SoundLibrary& library_;
    std::unique_ptr<AudioOut> device_;
    std::uint32_t volume_ = 0xFFFFFFFF;
};

// The stroke synthesizer, made from the library when it first opens.
class LazyMidiOut : public MidiOut {
  public:
    explicit LazyMidiOut(SoundLibrary& library) : library_(library) {}
    bool open() override;
    void shortMessage(std::uint32_t message) override {
        if (synth_) {
            synth_->shortMessage(message);
        }
    }
    bool readVolume(std::uint32_t& volume) override {
        return synth_ ? synth_->readVolume(volume) : false;
    }
    void setVolume(std::uint32_t volume) override {
        if (synth_) {
            synth_->setVolume(volume);
        }
    }
    void close() override {
        if (synth_) {
            synth_->close();
        }
    }
    void mix(std::int16_t* samples, int count) override {
        if (synth_) {
            synth_->mix(samples, count);
        }
    }
    std::string failure() const override;

  private:
    SoundLibrary& library_;
    std::unique_ptr<MidiOut> synth_;
};

} // namespace melodra::playback
