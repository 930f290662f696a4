// Play-start latency (Play pressed to the first block queued) for a full-size piece, and the
// longest time one stream tick keeps the window thread busy while that piece plays. All run
// the real synthesizer library of the program folder, against a device whose clock the
// benchmark moves (the program's own work) or SDL's dummy driver (with the device's opening).
#include "melodra/playback/sound/sdlaudioout.h"
#include "melodra/wavexport/libraryengine.h"
#include "playback/play_rig.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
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

// A main window's play state with the real synthesizer in place of the test renderer (and the
// device given in place of the fake one), and the piece in the editor.
struct Player {
    explicit Player(AudioOut* device = nullptr) : rig(&engine, device) {
        rig.editor.content = fullPiece();
    }

    melodra::testing::FakeMessages libraryMessages;
    wavexport::LibraryEngine engine{"./", libraryMessages};
    playback::testing::PlayRig rig;
};

void PlayStartLatency(benchmark::State& state) {
    auto player = std::make_unique<Player>();
    for (auto _ : state) {
        player->rig.control.Play();
        state.PauseTiming();
        if (player->rig.audio.queues != 1 || !player->rig.messages.entries.empty()) {
            state.SkipWithError("the piece did not start cleanly");
            break;
        }
        player->rig.control.Stop();
        player->rig.audio.queues = 0;
        player->rig.editor.select(0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(PlayStartLatency)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through SDL's dummy driver, which opens a device as a sound card would.
void PlayStartLatencySdl(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudioOut sdl;
    auto player = std::make_unique<Player>(&sdl);
    for (auto _ : state) {
        player->rig.control.Play();
        state.PauseTiming();
        if (!player->rig.control.musicPlaying() || !player->rig.messages.entries.empty()) {
            state.SkipWithError("the piece did not start cleanly");
            break;
        }
        player->rig.control.Stop();
        player->rig.editor.select(0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(PlayStartLatencySdl)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorstStreamTick(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<Player>();
        player->rig.control.Play();
        state.ResumeTiming();
        double worst = 0;
        long ticks = 0;
        while (player->rig.view.streamTimer) {
            player->rig.audio.advance(kTickSamples);
            auto start = Clock::now();
            player->rig.control.streamTick();
            worst = std::max(
                worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++ticks;
        }
        state.counters["worst_tick_ms"] = worst;
        state.counters["ticks"] = static_cast<double>(ticks);
        state.counters["blocks"] = player->rig.data.blks + 1;
    }
}
BENCHMARK(WorstStreamTick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
