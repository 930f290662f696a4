#pragma once

#include "melodra/common/messages.h"
#include "melodra/compiler/playdata.h"
#include "melodra/playback/audiobuffers.h"
#include "melodra/playback/audioout.h"
#include "melodra/playback/clock.h"
#include "melodra/playback/echosettings.h"
#include "melodra/playback/midiout.h"
#include "melodra/thaalam/blockbeats.h"
#include "melodra/wavexport/soundengine.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace melodra::playback {

// What the stream needs of the play control and the window.
class StreamListener {
  public:
    virtual ~StreamListener() = default;
    virtual void enablePauseButton() = 0;
    virtual void blockSounding(int block) = 0; // the play-block display
    virtual bool loopWanted() = 0;             // Loop checked and no instrument change
    virtual void playEnded() = 0;              // controls back, then playitEnd
    virtual void restoreAfterPlay() = 0;       // the final restore
    virtual void stopAfterFailedStart() = 0;   // the play ends as after Stop
    virtual void disableDroneVolumeMenu() = 0; // a play without its drone file
    virtual void setPointerBusy(bool busy) = 0;
    virtual void setStreamTimer(bool on) = 0; // the stream timer
    virtual void runPendingEvents() = 0;
    // A loop repeats from block 0: the play data may change for the repeat; true when the beat
    // clock starts again with it.
    virtual bool repeatRestartsBeats() { return false; }
};

struct StreamParts {
    compiler::PlayData& data;
    thaalam::ThaalamSettings& thaalam;
    const EchoSettings& echo;
    AudioBuffers& buffers;
    wavexport::SoundEngine& engine;
    AudioOut& audio;
    MidiOut& midi;
    Messages& messages;
    const Clock& clock;
};

// Silence queued behind the last block and waited for before the device closes (150 ms, more
// than a sound server keeps buffered): closing at once would drop the end of the last block,
// with a click.
inline constexpr int kEndSilenceSamples = 11025 * 3 / 20;

// The wave output of a play: renders block after block into the two play buffers and keeps the
// next block queued behind the one sounding, so that blocks join without a gap. What follows
// the sound (display, strokes, nextBlock, the end) happens when a block starts or stops
// sounding, which the stream ticks find out from the device.
class WaveStream {
  public:
    WaveStream(const StreamParts& parts, StreamListener& listener)
        : parts_(parts), listener_(listener) {}

    int OpenWaveOut();
    int QueueBuffer(int buffer, int bytes);
    // Loads the sound data and plays block 0; continuous plays go on in streamTick, a single
    // block (a trial) is waited for here. srfile empty: the instrument's usual drone.
    int InitPlay(int blks, int instru, int volume, bool continuous, std::string srfile);
    int PlayFirstBlock(int instru, int volume);
    void streamTick();
    void StopSound();
    void CloseSound();
    // Holds the sound (and the sounding-sample clock) until resume; a device opened or closed
    // ends the pause, since a new device starts sounding and a closed one has nothing held.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // The output sample heard at a moment, counted from block 0 of the play data now playing
    // (a loop or the next segment starts again at 0): where the sounding block starts plus the
    // time it has sounded, at most its last sample; -1 while nothing sounds. The device's own
    // buffer of 256 samples is not counted.
    std::int64_t soundingSample() const;

    bool deviceOpen = false;
    bool musicPlaying = false;
    bool stopRequested = false;
    bool startBusy = false;
    bool segmentFinished = true;
    int nextBlock = 0; // one more than the block now sounding
    int playSrStr = 0;
    int blockTextShift = 0;
    bool melodyMuted = false;
    int countInBlocks = 0; // the next play's first blocks beat the cycle whatever the type

  private:
    struct Slot {
        int block = 0;
        bool strokeDue = false;
        bool strokeSent = false;
        std::int32_t samples = 0;
    };
    // A render call into the buffer with this play's settings; the block is the caller's.
    wavexport::BlockRender callInto(int buffer, int volume);
    std::int32_t render(int buffer, int block, int volume);
    // The ending after the last block, as the export writes it.
    std::int32_t renderEndingInto(int buffer);
    void advance();
    void startSounding(int buffer);
    void startClock(int buffer);
    int handOver(int buffer, std::int32_t samples);
    void stopSounding(int buffer);
    bool renderNext();
    void closeDevice();
    void finishPlay();
    void drain();
    bool playedOut();
    void deviceLost();
    void openMidi();
    void closeMidi();
    std::int16_t* samplesOf(int buffer);

    StreamParts parts_;
    StreamListener& listener_;
    thaalam::BeatSwitch beatSwitch_;
    std::array<Slot, 3> slots_{};
    int sounding_ = 0;    // buffer now sounding
    int waiting_ = 0;     // buffer queued behind it
    int renderBlock_ = 0; // next block to render
    int blks_ = 0;
    int instru_ = 0;
    bool draining_ = false;
    bool tailQueued_ = false; // the silence behind the last block
    bool ended_ = false;      // the ending is rendered: the play data is over
    bool midiOpen_ = false;
    bool midiFailureShown_ = false;
    std::uint32_t midiVolume_ = 0;
    std::int64_t soundingFrom_ = 0; // first sample of the block sounding
    std::int32_t soundingLength_ = 0;
    Clock::TimePoint soundingSince_{};
    Clock::TimePoint pausedAt_{};
    bool paused_ = false;
};

// Drone file of a play that names none: the one each instrument's trial uses.
std::string defaultDroneFile(int instru);

} // namespace melodra::playback
