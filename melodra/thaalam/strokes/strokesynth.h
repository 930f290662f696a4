#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace melodra::thaalam {

// The standard places of a General MIDI soundfont, the one Debian's small GM font installs
// first.
const std::vector<std::string>& standardSoundFonts();

// The manual thaalam strokes on an embedded FluidSynth, mixed into the play stream. A stroke
// whose note on arrives before a block is handed on starts on that block's first sample and is
// released where that block ends, whatever the device's latency; its decay runs on into the
// blocks after it. Takes the three-byte messages of a MIDI output, status in the lowest byte.
class StrokeSynth {
  public:
    // The "volume" the player reads, sets to full and gives back: left channel in the low
    // word, right in the high word, as a MIDI output reports it. Full is kFullGain.
    static constexpr std::uint32_t kFullVolume = 0xFFFFFFFF;
    // The synthesizer gain at full volume: strokes stand clearly over the default mix
    // without clipping it.
    static constexpr float kFullGain = 0.8F;

    explicit StrokeSynth(std::vector<std::string> soundFonts = standardSoundFonts());
    ~StrokeSynth();
    StrokeSynth(const StrokeSynth&) = delete;
    StrokeSynth& operator=(const StrokeSynth&) = delete;

    // Loads the first soundfont found, once; false, with the reason in failure(), when there
    // is none.
    bool open();
    bool isOpen() const;
    const std::string& failure() const { return failure_; }
    void close();

    void shortMessage(std::uint32_t message);
    std::uint32_t volume() const { return volume_; }
    void setVolume(std::uint32_t volume);

    // Adds what the strokes sound during the next count samples of the stream, clipped.
    void mix(std::int16_t* samples, int count);

  private:
    struct Sounding {
        std::vector<float> samples;
        std::size_t position = 0;
    };
    struct Synth;

    void renderStroke(int blockLength);

    std::vector<std::string> soundFonts_;
    std::unique_ptr<Synth> synth_;
    bool open_ = false;
    std::string failure_;
    std::uint32_t volume_ = kFullVolume;
    int program_ = 0;
    int pendingNote_ = -1;
    int pendingVelocity_ = 0;
    std::vector<Sounding> sounding_;
};

} // namespace melodra::thaalam
