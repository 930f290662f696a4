// Time of one compile of a full-size piece (28000 bytes, the most a play takes), without
// window event processing.
#include "melodra/compiler/compiler.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace melodra;
using namespace melodra::compiler;

// A varnam-like piece: lines of swaras with bars, speed brackets, gamakam marks, rests and
// thaalam marks, each under a line of lyrics in brackets, repeated up to 28000 bytes.
std::string pieceText() {
    const std::string lines[] = {
        "+sa, ri ga ma pa, da ni Sa | (Sa ni da pa) ma, ga ri sa |\r\n",
        "ga/ma pa; (pa da ni Sa Ri Sa ni da) | pa%ma ga<ri sa, ; |\r\n",
        "$ (ri ga ma pa da ni) Sa, Ri^ Sa ni* da pa, | 5 ma ga ri sa ;; |\r\n",
        "\\pa da ni Sa - Ri Ga Ri Sa ni da pa ma> ga ri | saa,, ri ga, |\r\n",
        "(sa ri ga ma) (pa da ni Sa) ,, Sa ni da | {t30} pa ma ga ri - sa, |\r\n",
    };
    const std::string lyrics = "[ni - nnu - ko - ri - yu - nna - di - ra - ]\r\n";
    std::string text;
    for (size_t k = 0; text.size() < 28000; ++k) {
        text += lines[k % 5] + lyrics;
    }
    // The loop adds whole line pairs and may run past 28000 bytes. The cut to 27999 leaves room
    // for the closing dash, so the piece is exactly 28000 bytes long.
    text.resize(27999);
    return text + "-";
}

void CompileFullPiece(benchmark::State& state) {
    scale::MelamState melam;
    scale::PitchState pitch;
    scale::LoadNaturalScale(pitch);
    int instru = 3;
    int veenaTone = 0;
    scale::SetSruthiRatio(pitch, 0, instru);
    auto data = std::make_unique<PlayData>();
    data->blkMaxDur = 650;
    Compiler compiler(ScaleRefs{melam, pitch, instru, veenaTone}, *data);
    const std::string text = pieceText();
    const CompileInput input{"32", 0, nullptr};
    CompileResult first = compiler.CompileNotation(text, input);
    if (first.status != kCompileDone || first.message) {
        state.SkipWithError("the piece does not compile cleanly");
        return;
    }
    for (auto _ : state) {
        data->dataLen = 0;
        data->blks = 0;
        benchmark::DoNotOptimize(compiler.CompileNotation(text, input));
    }
    state.counters["blocks"] = data->blks + 1;
    state.counters["values"] = data->dataLen;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(CompileFullPiece)->Unit(benchmark::kMillisecond);

} // namespace
