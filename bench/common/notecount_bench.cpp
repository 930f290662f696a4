// The note count of texts of growing length: a piece of notes, and the worst shape for a
// counter that looks ahead for the next letter, a long run of blanks. Both should grow
// linearly with the length.
#include "melodra/common/notecount.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using melodra::GetAksh;

void BM_NoteCountOfNotes(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) {
        text += "sa ri ga ma (pa da ni Sa) | Sa, ni da pa; ma ga ri sa |\r\n";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetAksh(text, 32));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NoteCountOfNotes)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity();

void BM_NoteCountOfBlanks(benchmark::State& state) {
    std::string text = "s" + std::string(static_cast<size_t>(state.range(0)), ' ') + "a";
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetAksh(text, 32));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NoteCountOfBlanks)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity();

} // namespace
