#include "compiler.h"
#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::compiler {

namespace {

constexpr int kBarredBlockLength = 650;
constexpr int kPlainBlockLength = 400;
constexpr size_t kInlineNumberWidth = 6;

// Ignored text of a block as the display reads it: "[" to the next "]", not nested.
std::string withoutIgnoredText(std::string_view text) {
    std::string kept;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('[', i);
        kept += text.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i);
        if (open == std::string_view::npos) {
            break;
        }
        // Unlike StripPhrase, which drops all of "[a[b]c]", this leaves "c]". An open "[" takes
        // the rest.
        size_t close = text.find(']', open);
        i = close == std::string_view::npos ? text.size() : close + 1;
    }
    return kept;
}

int numberAfter(std::string_view text, size_t letter) {
    // Reads no more than six characters after the letter; the clamp keeps the result within an
    // int.
    double value = leadingNumber(text.substr(letter + 1, kInlineNumberWidth));
    return static_cast<int>(roundHalfEven(std::clamp(value, -1e6, 1e6)));
}

} // namespace

InlineChanges InlineChangesOf(std::string_view blockText) {
    InlineChanges changes;
    std::string text = withoutIgnoredText(blockText);
    size_t tempo = text.find_first_of("tT");
    if (tempo != std::string::npos) {
        int n = numberAfter(text, tempo);
        if (n > 0 && n < 100) {
            changes.tempoText = shortestText(n);
            changes.tempoVisible = true;
        }
    }
    size_t group = text.find('{');
    size_t melam = group == std::string::npos ? group : text.find_first_of("mM", group);
    if (melam != std::string::npos) {
        int n = numberAfter(text, melam);
        if (n >= 1 && n <= 72) {
            changes.melam = n;
        }
    }
    return changes;
}

int Compiler::SplitSegments(std::string_view playText) {
    return compiler::SplitSegments(playText, scale_.instru, segments_);
}

PreparedPlay Compiler::PreparePlay(std::string_view playText, int playOffset) {
    data_.dataLen = 0;
    stopRequested_ = false;
    data_.blks = 0;
    bool barred = playText.find_first_of("|+$") != std::string_view::npos;
    data_.blkMaxDur = barred ? kBarredBlockLength : kPlainBlockLength;

    DashedText dollars = InsertMarkDashes(playText, '$');
    DashedText dashed = InsertMarkDashes(dollars.text, '+');
    dashedText_ = dashed.text;
    playText_ = dashed.text;
    if (playText_.empty() || playText_.back() != '-') {
        playText_ += '-';
    }
    playOffset_ = playOffset;
    compiledText_ = playText_;
    segmentShift_ = 0;
    return PreparedPlay{dashed.text, dollars.inserted + dashed.inserted};
}

// Writes the end codes without counting them in dataLen. With dataLen 100, the block end goes to
// 100 and the data end to 101 and 102, and the table entry after the last block points to 101.
void Compiler::closeData() {
    data_.tdata[data_.dataLen] = kBlockEnd;
    data_.tdata[data_.dataLen + 1] = kDataEnd;
    data_.tdata[data_.dataLen + 2] = kDataEnd;
    data_.blkDataStart[data_.blks + 1] = data_.dataLen + 1;
}

CompileResult Compiler::PlayWhole(const CompileInput& input) {
    CompileInput whole = input;
    whole.selectionBase = playOffset_;
    CompileResult result = CompileNotation(playText_, whole);
    if (result.status == kCompileDone) {
        closeData();
    }
    return result;
}

void Compiler::SplitPlaySegments() {
    compiler::SplitSegments(dashedText_, scale_.instru, segments_);
}

CompileResult Compiler::CompileSegment(int k, CompileInput input) {
    if (k < 0 || k > segments_.count) {
        CompileResult refused;
        refused.status = kCompileFailed;
        return refused;
    }
    data_.dataLen = 0;
    scale_.instru = segments_.segInstr[k];
    compiledText_ = segments_.segText[k];
    data_.blks = 0;
    input.selectionBase = playOffset_ + segments_.segOffset[k] - 1;
    CompileResult result = CompileNotation(compiledText_, input);
    if (result.status != kCompileDone) {
        return result;
    }
    closeData();
    if (k > 0) {
        segmentShift_ = segments_.segOffset[k];
    }
    return result;
}

} // namespace melodra::compiler
