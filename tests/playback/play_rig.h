#pragma once

#include "melodra/player/playcontrol.h"
#include "melodra/workspace/headless.h"
#include "support/fake_audio.h"
#include "support/fake_clock.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace melodra::playback::testing {

// Renders block k as `samplesOf[k]` samples (100 when not given; a negative count is returned
// as a failure), every one of value 1000 + k,
// so that what the device played shows which block sounded when. The end code gives -1.
class BlockEngine : public wavexport::SoundEngine {
  public:
    explicit BlockEngine(const compiler::PlayData& data) : data_(data) {}

    std::int32_t loadSound(const std::string& tableFile, const std::string& droneFile,
                           std::int16_t*, std::int32_t instru) override {
        loads.push_back(tableFile + "|" + droneFile + "|" + std::to_string(instru));
        return loadCode;
    }

    std::int32_t renderBlock(const wavexport::BlockRender& call) override {
        if (call.block[0] == compiler::kDataEnd) {
            return -1;
        }
        if (call.block < data_.tdata.data() ||
            call.block >= data_.tdata.data() + data_.tdata.size()) {
            // The ending after the last block: endingSamples of 2000.
            endings.push_back(call.thaalam->beatPattern[0]);
            std::fill(call.outBuf, call.outBuf + endingSamples, static_cast<std::int16_t>(2000));
            return endingSamples;
        }
        int block = blockAt(call.block);
        renders.push_back({block, call.srstr, call.restartBeats});
        if (onRender) {
            onRender(block);
        }
        int samples = samplesOf.count(block) != 0 ? samplesOf[block] : 100;
        if (samples < 0) {
            return samples; // a renderer's failure code
        }
        std::fill(call.outBuf, call.outBuf + samples, static_cast<std::int16_t>(1000 + block));
        return samples;
    }

    struct Render {
        int block;
        int srstr;
        bool restartBeats;
    };
    std::int32_t loadCode = 0;
    std::map<int, int> samplesOf;
    int endingSamples = 0;
    std::vector<int> endings; // the first beat of each ending's pattern
    std::vector<std::string> loads;
    std::vector<Render> renders;
    std::function<void(int)> onRender;

  private:
    int blockAt(const std::int32_t* at) const {
        auto offset = static_cast<int>(at - data_.tdata.data());
        int block = 0;
        for (int k = 0; k <= data_.blks + 1; ++k) {
            if (data_.blkDataStart[static_cast<std::size_t>(k)] <= offset) {
                block = k;
            }
        }
        return block;
    }
    const compiler::PlayData& data_;
};

class FakePlayView : public PlayView {
  public:
    void setButtonPicture(int button, const std::string& path) override {
        picture[button] = path.substr(path.find_last_of('/') + 1);
    }
    void setButtonEnabled(int button, bool on) override { enabled[button] = on; }
    void setPlayLockedControlsEnabled(bool on) override { controlsEnabled = on; }
    void focusEditor() override { ++focused; }
    bool loopChecked() const override { return loop; }
    void setLoopChecked(bool on) override { loop = on; }
    bool showPlayBlockChecked() const override { return showBlock; }
    void setShowPlayBlockChecked(bool on) override { showBlock = on; }
    void setDroneVolumeMenuEnabled(bool on) override { droneMenuEnabled = on; }
    void checkDroneVolume(int v) override { droneChecked = v; }
    void checkInstrument(int item) override { instrumentChecked = item; }
    void checkPlayFrom(int v) override { playFromChecked = v; }
    void checkStopCursor(int v) override { stopCursorChecked = v; }
    void refreshStatus() override { ++statusRedraws; }
    void setStreamTimer(bool on) override { streamTimer = on; }
    void setSegmentTimer(bool on) override { segmentTimer = on; }
    void runPendingEvents() override {
        if (onPendingEvents) {
            onPendingEvents();
        }
    }
    bool closing() const override { return isClosing; }
    bool shapeRepeat(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) override {
        return onRepeat && onRepeat(data, thaalam);
    }

    std::map<int, std::string> picture;
    std::map<int, bool> enabled;
    bool controlsEnabled = true;
    int focused = 0;
    bool loop = false;
    bool showBlock = true;
    bool droneMenuEnabled = true;
    int droneChecked = -1;
    int instrumentChecked = -1;
    int playFromChecked = -1;
    int stopCursorChecked = -1;
    int statusRedraws = 0;
    bool streamTimer = false;
    bool segmentTimer = false;
    bool isClosing = false;
    std::function<void()> onPendingEvents;
    std::function<bool(compiler::PlayData&, thaalam::ThaalamSettings&)> onRepeat;
};

// Keeps every selection made, as (start, length).
class RecordingEditor : public melodra::testing::FakeEditor {
  public:
    void select(int s, int l) override {
        FakeEditor::select(s, l);
        selections.emplace_back(s, l);
    }
    std::vector<std::pair<int, int>> selections;
};

class FakeScaleMenuView : public scale::ScaleMenuView {
  public:
    void checkScale(bool) override {}
    void checkSruthiItem(int) override {}
    void setFineAdjustCaption(const std::string& text) override { caption = text; }
    int fineAdjustDialogCents() const override { return 0; }
    void refreshStatus() override {}
    void followDronePitch(int) override {}
    std::string caption;
};

// Hands the compiler's calls to the play control, which is made after the workspace.
class PlayControlsSlot : public workspace::PlayControls {
  public:
    void enablePlayButton() override { target->enablePlayButton(); }
    void enablePauseButton() override { target->enablePauseButton(); }
    void startPlay() override { target->startPlay(); }
    void startSegmentTimer() override { target->startSegmentTimer(); }
    void restartAutoBeats() override { target->restartAutoBeats(); }
    void applySruthiRatio(int instru) override { target->applySruthiRatio(instru); }
    workspace::PlayControls* target = nullptr;
};

// A program folder holding every button picture (empty files will do: only their names are
// looked at).
std::string picturesFolder();

// A main window's worth of play state around one PlayControl: flute 1 at 2 kattai, drone
// volume 5, the fake device, MIDI output and renderer (or the renderer and device given). Sound
// files are
// looked for in the working folder, the program folder, which holds the real ones.
struct PlayRig {
    explicit PlayRig(wavexport::SoundEngine* renderer = nullptr, AudioOut* device = nullptr)
        : renderer(renderer != nullptr ? *renderer : engine),
          device(device != nullptr ? *device : audio) {
        slot.target = &control;
        scale::SetSruthiRatio(pitch, 2, instru);
    }

    // Blocks of the given sample counts, each a rest, closed as the compiler closes the data.
    void setBlocks(const std::vector<int>& samples) {
        int at = 0;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            data.blkDataStart[k] = at;
            data.tdata[static_cast<std::size_t>(at)] = compiler::kRestHead;
            data.tdata[static_cast<std::size_t>(at) + 1] = 1;
            data.tdata[static_cast<std::size_t>(at) + 2] = compiler::kBlockEnd;
            engine.samplesOf[static_cast<int>(k)] = samples[k];
            at += 3;
        }
        data.tdata[static_cast<std::size_t>(at)] = compiler::kDataEnd;
        data.blks = static_cast<int>(samples.size()) - 1;
        data.blkDataStart[samples.size()] = at;
    }

    // Moves the device clock by n samples and ticks as the 14 ms timer would meanwhile.
    void run(int samples, int tickEvery = 50) {
        for (int done = 0; done < samples && view.streamTimer; done += tickEvery) {
            audio.advance(std::min(tickEvery, samples - done));
            control.streamTick();
        }
    }
    // Plays on, both timers ticking, until both have switched themselves off.
    void runSegments(int tickEvery = 50) {
        for (int guard = 0; guard < 100000 && (view.streamTimer || view.segmentTimer); ++guard) {
            if (view.segmentTimer) {
                control.segmentTick();
            }
            if (view.streamTimer) {
                audio.advance(tickEvery);
                control.streamTick();
            }
        }
    }
    // Plays on until the stream timer has switched itself off.
    void runToEnd(int tickEvery = 50) {
        for (int guard = 0; guard < 100000 && view.streamTimer; ++guard) {
            audio.advance(tickEvery);
            control.streamTick();
        }
    }
    // The played samples without the silence before the first block and after the last.
    std::vector<std::int16_t> heard() const {
        auto sound = [](std::int16_t s) { return s != 0; };
        auto first = std::find_if(audio.played.begin(), audio.played.end(), sound);
        auto last = std::find_if(audio.played.rbegin(), audio.played.rend(), sound).base();
        return first < last ? std::vector<std::int16_t>(first, last) : std::vector<std::int16_t>();
    }
    // The blocks of a played stream, one entry per run of equal samples.
    static std::vector<int> blocksIn(const std::vector<std::int16_t>& samples) {
        std::vector<int> blocks;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i == 0 || samples[i] != samples[i - 1]) {
                blocks.push_back(samples[i] == 0 ? -1 : samples[i] - 1000);
            }
        }
        return blocks;
    }

    melodra::testing::FakeMessages messages;
    RecordingEditor editor;
    melodra::testing::FakeTempoBox tempoBox;
    melodra::testing::FakePointer pointer;
    workspace::MemoryVariantControls variants;
    workspace::SilentMelamLabels labels;
    workspace::SilentDocumentView documentView;
    workspace::SilentRecentMenu recentMenu;
    PlayControlsSlot slot;
    FakePlayView view;
    std::unique_ptr<workspace::Workspace> workspaceOwner =
        std::make_unique<workspace::Workspace>(workspace::WorkspaceServices{
            messages, editor, tempoBox, pointer, variants, labels, slot, documentView, recentMenu,
            [this] { view.runPendingEvents(); }});
    workspace::Workspace& ws = *workspaceOwner;
    compiler::PlayData& data = ws.data;
    thaalam::ThaalamSettings& thaalam = ws.thaalam;
    scale::PitchState& pitch = ws.pitch;
    int& instru = ws.instru;
    int& srstr = ws.srstr;
    BlockEngine engine{data};
    wavexport::SoundEngine& renderer;
    melodra::testing::FakeAudioOut audio;
    AudioOut& device;
    melodra::testing::RecordingMidiOut midi;
    melodra::testing::FakeClock clock;
    FakeScaleMenuView scaleView;
    scale::ScaleMenus scaleMenus{pitch, scaleView};
    FineAdjustState fine;
    PlayControl control{
        ws, PlayDevices{renderer, device, midi, clock}, scaleMenus, fine, picturesFolder(), view};
};

} // namespace melodra::playback::testing
