#pragma once

#include "phrase.h"
#include "playcontrols.h"
#include "playdata.h"
#include "segments.h"

#include <string>
#include <string_view>

namespace melodra::compiler {

inline constexpr int kCompileDone = 0;
inline constexpr int kCompileFailed = -1;
inline constexpr int kCompileStopped = -2;

// The notation compiler of the main window: turns play texts into the play data and prepares
// plays. One instance per window; nothing is shared between instances.
class Compiler {
  public:
    Compiler(const ScaleRefs& scale, PlayData& data, const CompileServices& services)
        : scale_(scale), data_(data), services_(services), phrases_(scale) {}

    // Compiles `text` (ending with "-") into the play data; `selectionBase` is the editor
    // position of the text's first character, for selecting a failing phrase.
    // Returns kCompileDone, kCompileFailed or kCompileStopped.
    int CompileNotation(std::string_view text, int selectionBase = 0);

    // The Stop button: a compile in progress ends at its next character.
    void requestStop() { stopRequested_ = true; }

    int SplitSegments(std::string_view playText);
    // The play preparations; `playOffset` is the play text's position in the editor.
    int PlayWhole(std::string_view playText, int playOffset);
    int PlaySegments(std::string_view playText, int playOffset);
    // The segment timer's compile of segment k; on success the data is closed and
    // segmentShift() tells where the segment begins in the play text.
    int CompileSegment(int k);

    // Shows the tempo and melam changes written in the text of the block about to sound.
    void ShowInlineChanges(std::string_view blockText);

    bool wavExportMode = false;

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
    void setUp();
    void readGroupChar(Scan& scan, char c);
    void applyGroup(Scan& scan);
    int cutPiece(Scan& scan, std::string_view text, size_t i, char x);
    int compilePiece(Scan& scan, std::string_view piece);
    bool writeBlockEnd();
    bool endBlock(int textStart);
    bool copyRecord();
    int fail(const Scan& scan, const std::string& phrase, const char* why);
    std::string prepare(std::string_view playText, int playOffset); // the dashed play text
    void closeData();

    ScaleRefs scale_;
    PlayData& data_;
    CompileServices services_;
    PhraseCompiler phrases_;
    Segments segments_;
    std::string compiledText_;
    std::string playText_;
    int playOffset_ = 0;
    int segmentShift_ = 0;
    bool stopRequested_ = false;
    bool groupMelam_ = false;
    bool groupTempo_ = false;
    bool cutAtLimit_ = false;
};

} // namespace melodra::compiler
