#pragma once

#include "phrase.h"
#include "playdata.h"
#include "segments.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace melodra::compiler {

inline constexpr int kCompileDone = 0;
inline constexpr int kCompileFailed = -1;
inline constexpr int kCompileStopped = -2;

// What a compile reads besides the text and the scale.
struct CompileInput {
    std::string tempoText; // the tempo box's text
    int selectionBase = 0; // the editor position of the text's first character
    // Runs before each character, so that a window stays alive; Stop then calls requestStop.
    std::function<void()> progress = {};
};

// A message for the window to show; without a title it carries the program's own.
struct CompileMessage {
    std::string text;
    std::optional<std::string> title;
    bool operator==(const CompileMessage&) const = default;
};

struct TextRange {
    int start = 0;
    int length = 0;
    bool operator==(const TextRange&) const = default;
};

// The tempo and melam changes that the text makes on the window.
struct InlineChanges {
    std::optional<std::string> tempoText; // the tempo box's new text
    std::optional<bool> tempoVisible;
    bool melamNumberCleared = false; // a melam change group empties the number label
    std::optional<int> melam;        // a sounding block's melam change, 1..72
};

struct CompileResult {
    int status = kCompileDone;
    std::optional<TextRange> failing; // the failing phrase in the editor, to be selected
    std::optional<CompileMessage> message;
    InlineChanges changes;
    const PlayData* data = nullptr; // closed after a whole play or a segment compiled
};

// The play text with a dash after every mark, as the editor must show it before it plays.
struct PreparedPlay {
    std::string dashedText;
    int inserted = 0; // dashes put in; none leaves the editor as it is
};

// The tempo and melam changes written in the text of a block about to sound.
InlineChanges InlineChangesOf(std::string_view blockText);

// The notation compiler of one window: turns play texts into the play data. It only compiles;
// the caller shows the result and starts the sound. Nothing is shared between instances.
class Compiler {
  public:
    Compiler(const ScaleRefs& scale, PlayData& data)
        : scale_(scale), data_(data), phrases_(scale) {}

    // Compiles `text` (ending with "-") into the play data.
    CompileResult CompileNotation(std::string_view text, const CompileInput& input);

    // The Stop button: a compile in progress ends at its next character.
    void requestStop() { stopRequested_ = true; }

    // Cuts the play text at its instrument changes; a brace error is in segments().warning.
    int SplitSegments(std::string_view playText);
    // Starts a play of `playText`, found at `playOffset` in the editor: the data emptied, the
    // marks dashed. Then either PlayWhole or SplitPlaySegments and CompileSegment.
    PreparedPlay PreparePlay(std::string_view playText, int playOffset);
    CompileResult PlayWhole(const CompileInput& input);
    // The segments are cut again from the dashed text, as the editor then shows it, so that a
    // mark before rests keeps its dash and positions match the editor.
    void SplitPlaySegments();
    // The segment timer's compile of segment k, on the segment's instrument (whose sruthi
    // ratio the caller sets first); on success the data is closed and segmentShift() tells
    // where the segment begins in the play text.
    CompileResult CompileSegment(int k, CompileInput input);

    PhraseCompiler& phrases() { return phrases_; }
    const Segments& segments() const { return segments_; }
    const std::string& compiledText() const { return compiledText_; }
    int segmentShift() const { return segmentShift_; }
    // A tempo change group was still open at the end of the last compile.
    bool tempoChangeOpen() const { return groupTempo_; }
    // The last compile stopped at the data or block limit; the play data holds what came
    // before it.
    bool cutAtLimit() const { return cutAtLimit_; }

  private:
    struct Scan;
    void setUp(CompileResult& result, const CompileInput& input);
    int scanText(Scan& scan, std::string_view text);
    bool passIgnored(Scan& scan, std::string_view text, size_t& i);
    int scanChar(Scan& scan, std::string_view text, size_t i);
    void readGroupChar(Scan& scan, char c);
    void applyGroup(Scan& scan);
    int cutPiece(Scan& scan, std::string_view text, size_t i, char x);
    int compilePiece(Scan& scan, std::string_view piece);
    bool writeBlockEnd(Scan& scan);
    bool endBlock(Scan& scan, int textStart);
    bool copyRecord(Scan& scan);
    void limitReached(Scan& scan, const char* message, bool titled);
    int fail(Scan& scan, const std::string& phrase, const char* why);
    void closeData();

    ScaleRefs scale_;
    PlayData& data_;
    PhraseCompiler phrases_;
    Segments segments_;
    std::string compiledText_;
    std::string dashedText_; // the play text with its marks dashed
    std::string playText_;   // and the dash that ends it
    int playOffset_ = 0;
    int segmentShift_ = 0;
    bool stopRequested_ = false;
    bool groupMelam_ = false;
    bool groupTempo_ = false;
    bool cutAtLimit_ = false;
};

} // namespace melodra::compiler
