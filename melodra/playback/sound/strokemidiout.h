#pragma once

#include "melodra/playback/midiout.h"
#include "melodra/thaalam/strokes/strokesynth.h"

namespace melodra::playback {

// The MIDI output of the program: the embedded stroke synthesizer, mixed into the play stream.
class StrokeMidiOut : public MidiOut {
  public:
    bool open() override { return synth_.open(); }
    void shortMessage(std::uint32_t message) override { synth_.shortMessage(message); }
    bool readVolume(std::uint32_t& volume) override {
        volume = synth_.volume();
        return true;
    }
    void setVolume(std::uint32_t volume) override { synth_.setVolume(volume); }
    void close() override { synth_.close(); }
    void mix(std::int16_t* samples, int count) override { synth_.mix(samples, count); }
    std::string failure() const override { return synth_.failure(); }

  private:
    thaalam::StrokeSynth synth_;
};

} // namespace melodra::playback
