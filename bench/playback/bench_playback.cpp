// Play-start latency (Play pressed to the first block queued) for a full-size piece, and the
// longest time one Timer1 tick keeps the window thread busy while that piece plays. Both run
// the real synthesizer library of the program folder against a device whose clock the
// benchmark moves, so the figures are the program's own work.
#include "melodra/wavexport/libraryengine.h"
#include "playback/play_rig.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace melodra;
using namespace melodra::playback;
using Clock = std::chrono::steady_clock;

constexpr int kTickSamples = 154; // 14 ms at 11025 samples per second

// 28000 bytes as a long composition is written: bars of swaras with speed brackets, long
// notes and rests, each line followed by its lyrics in brackets.
std::string fullPiece() {
    const std::string bars[] = {
        "sa ri ga, ma | pa da, ni Sa | (Sa ni da pa) ma ga ri sa |\r\n",
        "ga ma pa - da | ni Sa Ri Ga | (Ri Sa ni da pa ma ga ri) |\r\n",
        "pa, ma ga ri | sa ri ga ma | pa da ni Sa ,, |\r\n",
    };
    const std::string words = "[sa - ma - ga - na - ra - sa - ru - pa - ri - ma - la - ]\r\n";
    std::string text;
    for (std::size_t k = 0; text.size() < 28000; ++k) {
        text += bars[k % 3] + words;
    }
    text.resize(28000);
    return text;
}

// A main window's play state with the real synthesizer in place of the test renderer.
struct Player {
    Player() {
        slot.target = &control;
        editor.content = fullPiece();
        view.showBlock = true;
    }

    melodra::testing::FakeMessages messages;
    playback::testing::RecordingEditor editor;
    melodra::testing::FakeTempoBox tempoBox;
    melodra::testing::FakePointer pointer;
    workspace::MemoryVariantControls variants;
    workspace::SilentMelamLabels labels;
    workspace::SilentDocumentView documentView;
    workspace::SilentRecentMenu recentMenu;
    playback::testing::PlayControlsSlot slot;
    playback::testing::FakePlayView view;
    std::unique_ptr<workspace::Workspace> ws = std::make_unique<workspace::Workspace>(
        workspace::WorkspaceServices{messages, editor, tempoBox, pointer, variants, labels, slot,
                                     documentView, recentMenu, [] {}});
    wavexport::LibraryEngine engine{"./", messages};
    melodra::testing::FakeAudioOut audio;
    NoMidiOut midi;
    playback::testing::FakeScaleMenuView scaleView;
    scale::ScaleMenus scaleMenus{ws->pitch, ws->thaalam, scaleView};
    FineAdjustState fine;
    PlayControl control{*ws, PlayDevices{engine, audio, midi}, scaleMenus, fine, "./", view};
};

void PlayStartLatency(benchmark::State& state) {
    auto player = std::make_unique<Player>();
    for (auto _ : state) {
        player->control.Play();
        state.PauseTiming();
        if (player->audio.queues != 1 || !player->messages.entries.empty()) {
            state.SkipWithError("the piece did not start cleanly");
            break;
        }
        player->control.Stop();
        player->audio.queues = 0;
        player->editor.select(0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(PlayStartLatency)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorstTimer1Tick(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<Player>();
        player->control.Play();
        state.ResumeTiming();
        double worst = 0;
        long ticks = 0;
        while (player->view.timer1) {
            player->audio.advance(kTickSamples);
            auto start = Clock::now();
            player->control.Timer1();
            worst = std::max(
                worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++ticks;
        }
        state.counters["worst_tick_ms"] = worst;
        state.counters["ticks"] = static_cast<double>(ticks);
        state.counters["blocks"] = player->ws->data.blks + 1;
    }
}
BENCHMARK(WorstTimer1Tick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
