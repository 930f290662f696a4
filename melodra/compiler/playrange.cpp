/*
 * Prepares notation text for playing, whole or cut into segments. Both ways go through prepare,
 * which resets the play data, adds the missing dashes after marks to the text and the editor, and
 * keeps the text to compile. PlayWhole then compiles it all and starts the sound; PlaySegments
 * only cuts the text and starts the timer, and CompileSegment fills the same play data with one
 * segment per call. ShowInlineChanges brings a tempo or melam written in a block to the controls.
 */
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

int Compiler::SplitSegments(std::string_view playText) {
    return compiler::SplitSegments(playText, scale_.instru, segments_, services_.messages);
}

// Returns the text with the mark dashes but without the closing "-" that playText_ gets, because
// SplitSegments adds one to each piece itself.
std::string Compiler::prepare(std::string_view playText, int playOffset) {
    data_.dataLen = 0;
    stopRequested_ = false;
    services_.pointer.setBusy(true);
    scale::SetMelamFromOptions(scale_.melam, services_.variantControls, services_.melamLabels,
                               services_.messages);
    data_.blks = 0;
    bool barred = playText.find_first_of("|+$") != std::string_view::npos;
    data_.blkMaxDur = barred ? kBarredBlockLength : kPlainBlockLength;

    DashedText dollars = InsertMarkDashes(playText, '$');
    DashedText dashed = InsertMarkDashes(dollars.text, '+');
    int inserted = dollars.inserted + dashed.inserted;
    if (inserted > 0) {
        Editor& editor = services_.editor;
        int selected = editor.selectionLength();
        // Expects playText to be the selected text or, with no selection, the whole editor text;
        // otherwise the wrong characters would be replaced. The selection grows with the dashes:
        // 10 characters and 2 dashes select 12.
        if (selected > 0) {
            std::string all = editor.text();
            size_t start = std::min(static_cast<size_t>(editor.selectionStart()), all.size());
            size_t end = std::min(start + static_cast<size_t>(selected), all.size());
            editor.setText(all.substr(0, start) + dashed.text + all.substr(end));
            editor.select(static_cast<int>(start), selected + inserted);
        } else {
            editor.setText(dashed.text);
        }
    }
    playText_ = dashed.text;
    if (playText_.empty() || playText_.back() != '-') {
        playText_ += '-';
    }
    scale::ReadVariantsFromOptions(scale_.melam, services_.variantControls);
    playOffset_ = playOffset;
    compiledText_ = playText_;
    segmentShift_ = 0;
    return dashed.text;
}

// Writes the end codes without counting them in dataLen. With dataLen 100, the block end goes to
// 100 and the data end to 101 and 102, and the table entry after the last block points to 101.
void Compiler::closeData() {
    data_.tdata[data_.dataLen] = kBlockEnd;
    data_.tdata[data_.dataLen + 1] = kDataEnd;
    data_.tdata[data_.dataLen + 2] = kDataEnd;
    data_.blkDataStart[data_.blks + 1] = data_.dataLen + 1;
}

int Compiler::PlayWhole(std::string_view playText, int playOffset) {
    prepare(playText, playOffset);
    int status = CompileNotation(playText_, playOffset_);
    if (status != kCompileDone) {
        services_.pointer.setBusy(false);
        return status;
    }
    closeData();
    services_.pointer.setBusy(false);
    // An export needs the closed data but no sound, so it leaves before the play controls are
    // touched.
    if (wavExportMode) {
        return kCompileDone;
    }
    services_.playControls.enablePauseButton();
    services_.playControls.startPlay();
    services_.playControls.restartAutoBeats();
    return kCompileDone;
}

int Compiler::PlaySegments(std::string_view playText, int playOffset) {
    // The segments are cut again from the text with the dashes, as the editor now shows it, so
    // that a mark before rests keeps its dash and positions match the editor.
    std::string dashed = prepare(playText, playOffset);
    compiler::SplitSegments(dashed, scale_.instru, segments_, services_.messages);
    if (wavExportMode) {
        return kCompileDone;
    }
    services_.playControls.enablePauseButton();
    services_.playControls.startSegmentTimer();
    services_.playControls.restartAutoBeats();
    return kCompileDone;
}

int Compiler::CompileSegment(int k) {
    // k may equal count, which is the index of the last segment, not the number of segments.
    if (k < 0 || k > segments_.count) {
        return kCompileFailed;
    }
    data_.dataLen = 0;
    scale_.instru = segments_.segInstr[k];
    services_.playControls.applySruthiRatio(scale_.instru);
    compiledText_ = segments_.segText[k];
    data_.blks = 0;
    // Segment offsets count from 1, hence the -1: play offset 10 and segment offset 21 give 30.
    int status = CompileNotation(compiledText_, playOffset_ + segments_.segOffset[k] - 1);
    if (status != kCompileDone) {
        return status;
    }
    closeData();
    if (k > 0) {
        segmentShift_ = segments_.segOffset[k];
    }
    return kCompileDone;
}

void Compiler::ShowInlineChanges(std::string_view blockText) {
    std::string text = withoutIgnoredText(blockText);
    // The first "t" outside "[ ]" is tried, in braces or not, while the melam letter must follow a
    // "{". Numbers outside 1 to 99 for the tempo or 1 to 72 for the melam change nothing.
    size_t tempo = text.find_first_of("tT");
    if (tempo != std::string::npos) {
        int n = numberAfter(text, tempo);
        if (n > 0 && n < 100) {
            services_.tempoBox.setText(shortestText(n));
            services_.tempoBox.setVisible(true);
        }
    }
    size_t group = text.find('{');
    size_t melam = group == std::string::npos ? group : text.find_first_of("mM", group);
    if (melam != std::string::npos) {
        int n = numberAfter(text, melam);
        if (n >= 1 && n <= 72) {
            scale_.melam.melaStr = scale::MelamToVariants(n);
            scale::ApplyVariants(scale_.melam, services_.variantControls);
            services_.melamLabels.setMelamNumber(shortestText(n));
            services_.melamLabels.setStatus("Melam " + signedText(n));
        }
    }
}

} // namespace melodra::compiler
