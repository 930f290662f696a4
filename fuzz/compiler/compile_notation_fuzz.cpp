// Feeds arbitrary texts and tempo box values to the compiler and its play preparation. The
// first input line is the tempo box text, the rest the notation.
#include "melodra/compiler/compiler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace melodra;
using namespace melodra::compiler;

struct Window {
    scale::MelamState melam;
    scale::PitchState pitch;
    int instru = 0;
    int veenaTone = 0;
    PlayData data;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static auto window = std::make_unique<Window>();
    std::string input(reinterpret_cast<const char*>(bytes), size);
    size_t newline = input.find('\n');
    std::string tempo = newline == std::string::npos ? "32" : input.substr(0, newline);
    std::string text = newline == std::string::npos ? input : input.substr(newline + 1);

    Window& w = *window;
    w.instru = size % 5;
    w.veenaTone = static_cast<int>(size / 5 % 3);
    scale::LoadNaturalScale(w.pitch);
    scale::SetSruthiRatio(w.pitch, 0, w.instru);
    Compiler compiler(ScaleRefs{w.melam, w.pitch, w.instru, w.veenaTone}, w.data);
    const CompileInput in{tempo, 0, nullptr};

    // The bare compile, as the callers close it, then the play preparations.
    w.data.dataLen = 0;
    w.data.blks = 0;
    w.data.blkMaxDur = size % 2 ? 650 : 400;
    if (compiler.CompileNotation(text + "-", in).status == kCompileDone) {
        w.data.tdata.at(w.data.dataLen + 2) = kDataEnd;
        w.data.blkDataStart.at(w.data.blks + 1) = w.data.dataLen + 1;
    }
    compiler.CompileNotation(text, in);
    InlineChangesOf(text);
    if (compiler.SplitSegments(text) > 0) {
        compiler.PreparePlay(text, 0);
        compiler.SplitPlaySegments();
        for (int k = 0; k <= compiler.segments().count; ++k) {
            compiler.CompileSegment(k, in);
        }
    } else {
        compiler.PreparePlay(text, 0);
        compiler.PlayWhole(in);
    }
    return 0;
}
