// Feeds arbitrary texts and tempo box values to the compiler and its play preparation. The
// first input line is the tempo box text, the rest the notation.
#include "melodra/compiler/compiler.h"
#include "melodra/workspace/headless.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace melodra;
using namespace melodra::compiler;
using namespace melodra::workspace;

// The raw box: the compiler itself must cope with whatever text it holds.
class Tempo : public TempoBox {
  public:
    std::string text() const override { return value; }
    void setText(const std::string& text) override { value = text; }
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }
    std::string value;
};

struct Window {
    scale::MelamState melam;
    scale::PitchState pitch;
    int instru = 0;
    int veenaTone = 0;
    PlayData data;
    SilentMessages messages;
    MemoryEditor editor;
    SilentPointer pointer;
    Tempo tempo;
    SilentMelamLabels labels;
    MemoryVariantControls controls;
    SilentPlayControls play{pitch};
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
    w.tempo.value = tempo;
    w.editor.setText(text);
    w.editor.select(0, static_cast<int>(text.size()));
    Compiler compiler(ScaleRefs{w.melam, w.pitch, w.instru, w.veenaTone}, w.data,
                      CompileServices{w.messages, w.editor, w.pointer, w.tempo, w.labels,
                                      w.controls, w.play, [] {}});

    // The bare compile, as the callers close it, then the play preparations.
    w.data.dataLen = 0;
    w.data.blks = 0;
    w.data.blkMaxDur = size % 2 ? 650 : 400;
    if (compiler.CompileNotation(text + "-") == kCompileDone) {
        w.data.tdata.at(w.data.dataLen + 2) = kDataEnd;
        w.data.blkDataStart.at(w.data.blks + 1) = w.data.dataLen + 1;
    }
    compiler.CompileNotation(text);
    compiler.ShowInlineChanges(text);
    if (compiler.SplitSegments(text) > 0) {
        compiler.PlaySegments(text, 0);
        for (int k = 0; k <= compiler.segments().count; ++k) {
            compiler.CompileSegment(k);
        }
    } else {
        compiler.PlayWhole(text, 0);
    }
    return 0;
}
