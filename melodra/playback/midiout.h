#pragma once

#include <cstdint>
#include <string>

namespace melodra::playback {

// The MIDI output that sounds the manual thaalam strokes. Results are not acted on beyond
// open(): a player that cannot open it plays on without strokes.
class MidiOut {
  public:
    virtual ~MidiOut() = default;
    virtual bool open() = 0;
    // Status in the lowest byte, then the first and the second data byte.
    virtual void shortMessage(std::uint32_t message) = 0;
    virtual bool readVolume(std::uint32_t& volume) = 0;
    virtual void setVolume(std::uint32_t volume) = 0;
    virtual void close() = 0;
    // Adds what the output sounds during the next count samples of the play stream.
    virtual void mix(std::int16_t* samples, int count) = 0;
    // Why the last open() failed, in words for the user.
    virtual std::string failure() const { return "no MIDI output is available"; }
};

// The output of a program with no synthesizer: it never opens.
class NoMidiOut : public MidiOut {
  public:
    bool open() override { return false; }
    void shortMessage(std::uint32_t) override {}
    bool readVolume(std::uint32_t&) override { return false; }
    void setVolume(std::uint32_t) override {}
    void close() override {}
    void mix(std::int16_t*, int) override {}
};

} // namespace melodra::playback
