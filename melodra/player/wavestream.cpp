#include "wavestream.h"

#include "melodra/common/filelength.h"
#include "melodra/common/instrument.h"
#include "melodra/common/numbers.h"
#include "melodra/common/samplerate.h"
#include "melodra/thaalam/manualbeat.h"
#include "melodra/wavexport/ending.h"
#include "melodra/wavexport/wrtwav2.h"

#include <algorithm>
#include <span>
#include <utility>

namespace melodra::playback {

namespace {
constexpr std::uint32_t kFullMidiVolume = 0xFFFFFFFFU;

int otherBuffer(int buffer) {
    return buffer == kBufferA ? kBufferB : kBufferA;
}

constexpr int kTailBuffer = kBufferB + 1;
const std::array<std::int16_t, kEndSilenceSamples> kTail{};
} // namespace

std::string defaultDroneFile(int instru) {
    return (instru == Instrument::kVeena2 || instru == Instrument::kFlute1) ? "sr1e2.wav"
                                                                            : "sr3e.wav";
}

std::int16_t* WaveStream::samplesOf(int buffer) {
    return buffer == kBufferA ? parts_.buffers.playBufA.data() : parts_.buffers.playBufB.data();
}

int WaveStream::OpenWaveOut() {
    int code = parts_.audio.open();
    deviceOpen = code == 0;
    paused_ = false;
    if (code == kDeviceAllocated) {
        parts_.messages.show("Sound Device already in use: release and retry");
    } else if (code != 0) {
        parts_.messages.show("Sound Device error");
    }
    return code;
}

int WaveStream::QueueBuffer(int buffer, int bytes) {
    if (bytes < 0) {
        closeDevice();
        return bytes * 100;
    }
    // A block of no samples is done at once; the device is not reset, since with the next
    // block queued ahead the one before may still be sounding.
    int code = parts_.audio.queue(buffer, samplesOf(buffer), bytes);
    if (code != 0) {
        closeDevice();
    }
    return code;
}

wavexport::BlockRender WaveStream::callInto(int buffer, int volume) {
    wavexport::BlockRender call;
    call.outBuf = samplesOf(buffer);
    call.outBytes = kRenderCapacityBytes;
    call.srBuf = parts_.buffers.srBuf.data();
    call.beatBuf = parts_.buffers.beatBuf.data();
    call.instru = instru_;
    call.srstr = volume;
    call.echo = &parts_.echo;
    call.thaalam = &parts_.thaalam;
    call.melodyMuted = melodyMuted;
    return call;
}

std::int32_t WaveStream::render(int buffer, int block, int volume) {
    auto start =
        static_cast<std::size_t>(parts_.data.blkDataStart[static_cast<std::size_t>(block)]);
    std::span<const std::int32_t> data(parts_.data.tdata);
    std::span<const std::int32_t> rest = data.subspan(std::min(start, data.size()));
    thaalam::BlockHandOver handOver = thaalam::handOverBlock(parts_.thaalam, beatSwitch_, rest);
    wavexport::BlockRender call = callInto(buffer, volume);
    call.block = rest.data() + handOver.firstElement;
    call.restartBeats = handOver.restartBeats;
    Slot& slot = slots_[static_cast<std::size_t>(buffer)];
    slot = {block, handOver.strokeDue, false, 0};
    std::int32_t samples = parts_.engine.renderBlock(call);
    slot.samples = std::max(samples, 0);
    return samples;
}

std::int32_t WaveStream::renderEndingInto(int buffer) {
    wavexport::BlockRender call = callInto(buffer, playSrStr);
    Slot& slot = slots_[static_cast<std::size_t>(buffer)];
    slot = {std::max(renderBlock_ - 1, 0), false, false, 0};
    std::int32_t samples = wavexport::renderEnding(parts_.engine, call);
    slot.samples = std::max(samples, 0);
    return samples;
}

int WaveStream::InitPlay(int blks, int instru, int volume, bool continuous, std::string srfile) {
    if (startBusy) {
        StopSound();
        startBusy = false;
        return 0;
    }
    startBusy = true;
    if (!Instrument(instru).isKnown()) {
        parts_.messages.show("Invalid Instrument Num" + signedText(instru), "INITPLBN");
        startBusy = false;
        return -1;
    }
    std::string tableFile = Instrument(instru).tableFile();
    if (fileLength(tableFile) <= 0) {
        parts_.messages.show("File " + tableFile + " not found");
        listener_.setPointerBusy(false);
        startBusy = false;
        return -1;
    }
    if (srfile.empty()) {
        srfile = defaultDroneFile(instru);
    }
    bool droneMissing = fileLength(srfile) <= 0;
    if (droneMissing) {
        parts_.messages.show("Unable to open " + srfile + ": Music will play without sruthi");
        srfile = tableFile;
        listener_.disableDroneVolumeMenu();
    }
    std::int32_t code =
        parts_.engine.loadSound(tableFile, srfile, parts_.buffers.srBuf.data(), instru);
    if (code != 0) {
        parts_.messages.show("Error in rdtblsrbin() " + signedText(code), "INITPLBIN");
        startBusy = false;
        return code;
    }
    // Every block of this play, the first included, takes this play's drone volume.
    playSrStr = droneMissing ? 0 : std::clamp(volume, 0, kMaxDroneVolume);
    instru_ = instru;
    blks_ = blks;
    beatSwitch_ = thaalam::startBeats(parts_.thaalam);
    beatSwitch_.countIn = std::exchange(countInBlocks, 0);
    // The MIDI output opens before block 0 goes out, so that a stroke on block 0 sounds too.
    if (continuous && parts_.thaalam.thaalamType == thaalam::ThaalamType::Manual) {
        openMidi();
    }
    int result = PlayFirstBlock(instru, playSrStr);
    if (!continuous) {
        while (deviceOpen && !parts_.audio.done(kBufferA) && !parts_.audio.lost()) {
            listener_.runPendingEvents();
        }
        StopSound();
        startBusy = false;
        return 0;
    }
    startBusy = false;
    if (result != 0 || !musicPlaying) {
        return result;
    }
    nextBlock = 1;
    renderBlock_ = 1;
    if (blockTextShift > 1) {
        --blockTextShift;
    }
    listener_.setStreamTimer(true);
    return result;
}

int WaveStream::PlayFirstBlock(int instru, int volume) {
    instru_ = instru;
    sounding_ = 0;
    waiting_ = 0;
    draining_ = false;
    ended_ = false;
    std::int32_t samples = render(kBufferA, 0, volume);
    if (samples < 0) {
        parts_.messages.show("playbytes " + signedText(2 * samples));
        return samples;
    }
    int code = OpenWaveOut();
    if (code != 0) {
        listener_.setPointerBusy(false);
        listener_.stopAfterFailedStart();
        return code;
    }
    code = handOver(kBufferA, samples);
    if (code == 0) {
        musicPlaying = true;
        sounding_ = kBufferA;
        startClock(kBufferA);
    }
    listener_.enablePauseButton();
    return code;
}

void WaveStream::startSounding(int buffer) {
    startClock(buffer);
    nextBlock = slots_[static_cast<std::size_t>(buffer)].block + 1;
    listener_.blockSounding(slots_[static_cast<std::size_t>(buffer)].block);
}

// A stroke due for the block is sent just before the block goes to the device; the MIDI output
// mixes what it sounds into the block, so the stroke starts on the block's first sample.
int WaveStream::handOver(int buffer, std::int32_t samples) {
    Slot& slot = slots_[static_cast<std::size_t>(buffer)];
    if (midiOpen_) {
        if (slot.strokeDue) {
            thaalam::StrokeMessages stroke = thaalam::strokeMessages(parts_.thaalam);
            parts_.midi.shortMessage(stroke.programChange);
            parts_.midi.shortMessage(stroke.noteOn);
            slot.strokeSent = true;
        }
        parts_.midi.mix(samplesOf(buffer), samples);
    }
    return QueueBuffer(buffer, 2 * samples);
}

void WaveStream::stopSounding(int buffer) {
    Slot& slot = slots_[static_cast<std::size_t>(buffer)];
    if (slot.strokeSent && midiOpen_) {
        parts_.midi.shortMessage(thaalam::strokeMessages(parts_.thaalam).noteOff);
    }
    slot.strokeSent = false;
}

void WaveStream::advance() {
    while (sounding_ != 0 && parts_.audio.done(sounding_)) {
        stopSounding(sounding_);
        sounding_ = waiting_;
        waiting_ = 0;
        if (sounding_ != 0) {
            startSounding(sounding_);
        }
    }
}

// Renders the next block into the free buffer and queues it; false when the device failed.
// A block of no samples is over as soon as it is rendered, so the one after it is rendered at
// once and the device never runs dry behind it.
bool WaveStream::renderNext() {
    int buffer = sounding_ == 0 ? kBufferA : otherBuffer(sounding_);
    bool looped = false;
    for (int tries = 0; tries <= blks_ + 2; ++tries) {
        std::int32_t samples = ended_ ? -1 : render(buffer, renderBlock_, playSrStr);
        if (samples < 0) {
            if (!ended_ && !looped && listener_.loopWanted()) {
                renderBlock_ = 0;
                looped = true;
                beatSwitch_.restartPending = listener_.repeatRestartsBeats();
                blks_ = parts_.data.blks;
                continue;
            }
            if (ended_) {
                drain();
                return true;
            }
            // The last block is followed by the export's own ending, so play sounds it too.
            ended_ = true;
            samples = renderEndingInto(buffer);
            if (samples <= 0) {
                drain();
                return true;
            }
        }
        if (samples == 0 && sounding_ != 0) {
            ++renderBlock_;
            continue;
        }
        if (handOver(buffer, samples) != 0) {
            return false;
        }
        ++renderBlock_;
        if (sounding_ == 0) {
            sounding_ = buffer;
            startSounding(buffer);
        } else {
            waiting_ = buffer;
        }
        return true;
    }
    return true;
}

void WaveStream::streamTick() {
    if (stopRequested) {
        listener_.setStreamTimer(false);
        return;
    }
    if (deviceOpen && parts_.audio.lost()) {
        deviceLost();
        return;
    }
    if (!deviceOpen) {
        finishPlay();
        return;
    }
    advance();
    if (draining_) {
        if (playedOut()) {
            finishPlay();
        }
        return;
    }
    if (waiting_ == 0 && !renderNext()) {
        finishPlay();
        return;
    }
    advance(); // a block of no samples is over as soon as it is queued
    if (draining_ && playedOut()) {
        finishPlay();
    }
}

// Nothing more to render: the silence behind the last block goes out before the end.
void WaveStream::drain() {
    draining_ = true;
    tailQueued_ = parts_.audio.queue(kTailBuffer, kTail.data(), kEndSilenceSamples * 2) == 0;
}

// The last block and the silence behind it have gone out.
bool WaveStream::playedOut() {
    return sounding_ == 0 && (!tailQueued_ || parts_.audio.done(kTailBuffer));
}

// The device or the sound server went away: said once, and the window is left as Stop leaves
// it, so that Play starts afresh (opening the device again) once the sound is back.
void WaveStream::deviceLost() {
    StopSound();
    listener_.setStreamTimer(false);
    CloseSound();
    listener_.stopAfterFailedStart();
    parts_.messages.show("Sound Device lost while playing: the music has stopped");
}

// Nothing more sounds: the device is reset and closed, and no buffer is in play.
void WaveStream::closeDevice() {
    draining_ = false;
    tailQueued_ = false;
    sounding_ = 0;
    waiting_ = 0;
    paused_ = false;
    if (deviceOpen) {
        parts_.audio.reset();
        parts_.audio.close();
        deviceOpen = false;
    }
}

// The end of a play that ran out of blocks or lost its device.
void WaveStream::finishPlay() {
    closeDevice();
    listener_.setStreamTimer(false);
    listener_.playEnded();
    CloseSound();
    listener_.restoreAfterPlay();
}

void WaveStream::StopSound() {
    stopRequested = true;
    musicPlaying = false;
    closeDevice();
    closeMidi();
}

void WaveStream::CloseSound() {
    closeDevice();
    closeMidi();
    startBusy = false;
    segmentFinished = true;
}

void WaveStream::pause() {
    if (deviceOpen) {
        parts_.audio.pause();
        if (!paused_) {
            paused_ = true;
            pausedAt_ = parts_.clock.now();
        }
    }
}

void WaveStream::resume() {
    if (deviceOpen) {
        parts_.audio.resume();
    }
    if (paused_) {
        soundingSince_ += parts_.clock.now() - pausedAt_;
        paused_ = false;
    }
}

void WaveStream::startClock(int buffer) {
    const Slot& slot = slots_[static_cast<std::size_t>(buffer)];
    soundingFrom_ = slot.block == 0 ? 0 : soundingFrom_ + soundingLength_;
    soundingLength_ = slot.samples;
    soundingSince_ = parts_.clock.now();
    pausedAt_ = soundingSince_; // a block that starts while paused has sounded nothing yet
}

std::int64_t WaveStream::soundingSample() const {
    Clock::TimePoint now = parts_.clock.now();
    if (!musicPlaying || sounding_ == 0) {
        return -1;
    }
    std::chrono::duration<double> sounded = (paused_ ? pausedAt_ : now) - soundingSince_;
    auto into = static_cast<std::int64_t>(std::max(0.0, sounded.count()) * kSampleRate);
    return soundingFrom_ + std::clamp<std::int64_t>(into, 0, std::max(soundingLength_ - 1, 0));
}

void WaveStream::openMidi() {
    closeMidi();
    if (!parts_.midi.open()) {
        // Once a run: the play goes on without strokes, and the user knows why.
        if (!midiFailureShown_) {
            midiFailureShown_ = true;
            parts_.messages.show("Manual thaalam strokes cannot sound: " + parts_.midi.failure() +
                                 ".\r\nThe music plays without them.");
        }
        return;
    }
    midiOpen_ = true;
    if (!parts_.midi.readVolume(midiVolume_)) {
        midiVolume_ = kFullMidiVolume;
    }
    parts_.midi.setVolume(kFullMidiVolume);
}

void WaveStream::closeMidi() {
    if (!midiOpen_) {
        return;
    }
    parts_.midi.setVolume(midiVolume_);
    parts_.midi.close();
    midiOpen_ = false;
}

} // namespace melodra::playback
