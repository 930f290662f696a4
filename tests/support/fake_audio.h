#pragma once

#include "melodra/playback/audioout.h"
#include "melodra/playback/midiout.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace melodra::testing {

// A wave output whose clock the test moves: advance() plays samples from the queued buffers,
// read through their pointers at that moment (as a device reads them), and silence when
// nothing is queued. `played` is everything the device sent out while it was open.
class FakeAudioOut : public playback::AudioOut {
  public:
    int deviceCount() override { return devices; }
    bool acceptsFormat(int device, int) override { return device < devices; }
    bool readVolume(int, std::uint32_t& v) override {
        v = volume;
        return volumeReadable;
    }
    void setVolume(int, std::uint32_t v) override { volume = v; }
    int open() override {
        ++opens;
        isOpen = openCode == 0;
        return openCode;
    }
    int queue(int buffer, const std::int16_t* samples, int bytes) override {
        if (!isOpen || queueCode != 0) {
            return isOpen ? queueCode : playback::kDeviceError;
        }
        queued.push_back({buffer, samples, bytes / 2, 0});
        ++queues;
        return 0;
    }
    bool done(int buffer) override {
        for (const Queued& q : queued) {
            if (q.buffer == buffer) {
                return false;
            }
        }
        return true;
    }
    bool lost() override { return isLost; }
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    void reset() override { queued.clear(); }
    void close() override {
        queued.clear();
        isOpen = false;
        ++closes;
    }

    // Plays n samples (nothing while paused or closed).
    void advance(int n) {
        for (int i = 0; i < n && isOpen && !paused; ++i) {
            while (!queued.empty() && queued.front().position >= queued.front().samples) {
                queued.pop_front();
            }
            if (queued.empty()) {
                played.push_back(0);
                ++starved;
                continue;
            }
            Queued& q = queued.front();
            played.push_back(playback::withGain(q.data[q.position++], volume & 0xFFFFU));
        }
        while (!queued.empty() && queued.front().position >= queued.front().samples) {
            queued.pop_front();
        }
    }
    int pendingSamples() const {
        int n = 0;
        for (const Queued& q : queued) {
            n += q.samples - q.position;
        }
        return n;
    }

    struct Queued {
        int buffer;
        const std::int16_t* data;
        int samples;
        int position;
    };
    int devices = 1;
    int openCode = 0;
    int queueCode = 0;
    bool volumeReadable = true;
    bool isOpen = false;
    bool isLost = false;
    bool paused = false;
    std::uint32_t volume = 0xFFFFFFFFU;
    int opens = 0;
    int closes = 0;
    int queues = 0;
    int starved = 0; // silent samples sent because nothing was queued
    std::deque<Queued> queued;
    std::vector<std::int16_t> played;
};

// Records what a player sends to the MIDI output, in order.
class RecordingMidiOut : public playback::MidiOut {
  public:
    bool open() override {
        log.push_back("open");
        isOpen = opens;
        return opens;
    }
    void shortMessage(std::uint32_t message) override { messages.push_back(message); }
    bool readVolume(std::uint32_t& v) override {
        v = volume;
        return true;
    }
    void setVolume(std::uint32_t v) override {
        volume = v;
        log.push_back("volume " + std::to_string(v));
    }
    void close() override {
        isOpen = false;
        log.push_back("close");
    }
    void mix(std::int16_t*, int count) override {
        log.push_back("mix " + std::to_string(count) + " after " + std::to_string(messages.size()));
    }

    bool opens = true;
    bool isOpen = false;
    std::uint32_t volume = 0x12341234U;
    std::vector<std::uint32_t> messages;
    std::vector<std::string> log;
};

} // namespace melodra::testing
