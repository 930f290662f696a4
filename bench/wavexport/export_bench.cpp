#include "mdr2wav/exportrun.h"
#include "melodra/wavexport/libraryengine.h"
#include "melodra/workspace/headless.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace melodra;

// Ten minutes at tempo 32: 52 cycles of 36 aksharams of phrases with glides, rests,
// speed brackets and bars, as a varnam-like piece would have them.
std::string tenMinutePiece() {
    const std::string cycle = "sa ri ga ma pa , da ni | Sa ; ni da pa ma ga ri | "
                              "(sa ri ga ma pa da ni Sa) Sa/ni da\\pa ma , | "
                              "ga% ma pa da ni ; Sa , | ";
    std::string body;
    for (int i = 0; i < 52; ++i) {
        body += cycle;
        body += "\r\n";
    }
    return "999999 0 0221022 032 04 04 04 \"12221212\" " + body + "\r\n";
}

// A 300-second melody: 1200 notes at tempo 20, a third of them sliding into the next.
std::string melody300Seconds() {
    const std::string bar = "sa ri ga/ma pa da\\ni Sa/Ri Sa | ";
    std::string body;
    for (int line = 0; line < 15; ++line) {
        for (int i = 0; i < 10; ++i) {
            body += bar;
        }
        body += "\r\n";
    }
    return "999999 0 0221022 020 04 04 04 \"12221212\" " + body;
}

// The same 600 one-note phrases cut into blocks of a given number of them, for the cost of a
// block.
std::string blocksOf(int notesPerBlock) {
    const char* notes[] = {"sa", "ri", "ga", "ma", "pa", "da", "ni", "Sa"};
    std::string body;
    for (int i = 0; i < 600; ++i) {
        body += notes[i % 8];
        body += (i + 1) % notesPerBlock == 0 ? " | " : " - ";
    }
    return "999999 0 0221022 032 04 04 04 \"12221212\" " + body + "\r\n";
}

// Exports the piece with echo, drone and automatic beats, as Save Wav would.
void exportPiece(benchmark::State& state, const std::string& piece) {
    fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    fs::current_path(programFolder);
    fs::path folder = fs::temp_directory_path() / "melodra_export_bench";
    fs::create_directories(folder);
    std::ofstream(folder / "piece.mdr", std::ios::binary) << piece;

    mdr2wav::Options options;
    options.input = (folder / "piece.mdr").string();
    options.output = (folder / "piece.wav").string();
    options.thaalamType = 2;
    workspace::SilentMessages messages;
    wavexport::LibraryEngine engine(programFolder.string(), messages);
    double musicSeconds = 0;
    for (auto _ : state) {
        if (mdr2wav::runExport(options, engine, messages, stdout) != 0) {
            state.SkipWithError("export failed");
            break;
        }
        musicSeconds = static_cast<double>(fs::file_size(options.output) - 44) / 22050;
    }
    state.counters["music_s"] = musicSeconds;
    state.counters["realtime_x"] = benchmark::Counter(
        musicSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(folder);
}

void BM_ExportTenMinutes(benchmark::State& state) {
    exportPiece(state, tenMinutePiece());
}
void BM_ExportMelody300Seconds(benchmark::State& state) {
    exportPiece(state, melody300Seconds());
}
// The ratio of the two shows what a block costs beyond its samples.
void BM_Export600Blocks(benchmark::State& state) {
    exportPiece(state, blocksOf(1));
}
void BM_Export75Blocks(benchmark::State& state) {
    exportPiece(state, blocksOf(8));
}
std::string benchInput(const char* name) {
    std::ifstream in(fs::path(MELODRA_BENCH_INPUTS) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The melody bench_peers gives Csound too, in 75 blocks and in 600, without the program's start.
void BM_ExportBench300(benchmark::State& state) {
    exportPiece(state, benchInput("bench300.mdr"));
}
void BM_ExportBench300In600Blocks(benchmark::State& state) {
    exportPiece(state, benchInput("bench300_bar2.mdr"));
}
BENCHMARK(BM_ExportTenMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMelody300Seconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export600Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export75Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBench300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBench300In600Blocks)->Unit(benchmark::kMillisecond);

} // namespace
