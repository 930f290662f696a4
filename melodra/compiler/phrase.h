#pragma once

#include "melodra/common/swaraletters.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/pitch.h"

#include <array>
#include <string>
#include <string_view>

namespace melodra::compiler {

inline constexpr int kMaxPhraseNotes = 20;
inline constexpr int kRecordSize = 101;
inline constexpr int kPlainGlide = 80;
// Brackets deeper than this no longer double the speed, so the divisor stays in range.
inline constexpr int kMaxSpeedDiv = 1 << 30;

// What carries from phrase to phrase.
struct CompilerState {
    int akshLen = 512; // ticks of one aksharam at normal speed
    int speedDiv = 1;  // divisor of the open speed brackets
    int slideIn = 0;   // 0 none, 1 from above ("\"), 2 from below ("/")
    int levelWord = 0; // 100 x the pending loudness digit
};

// The main window's state that the compiler reads and (for in-text changes) writes.
struct ScaleRefs {
    scale::MelamState& melam;
    scale::PitchState& pitch;
    int& instru;
    int& veenaTone;
};

// Working arrays of the phrase last compiled; one entry more than notes, for the slide-in copy.
struct PhraseNotes {
    std::array<int, kMaxPhraseNotes + 2> nFreq{};
    std::array<int, kMaxPhraseNotes + 2> nDur{};
    std::array<int, kMaxPhraseNotes + 2> nGlide{};
};

enum class RecordKind { Notes, Rest, None };

struct PhraseRecord {
    std::array<int, kRecordSize> values{};
    int length = 0; // values that go into the play data
    RecordKind kind = RecordKind::None;
};

struct PhraseResult {
    int duration = 0; // ticks
    int count = 0;    // notes, 1 for a rest or an empty phrase, -1 for too many notes
};

// Removes ignored "[ ]" text (nested; an open "[" takes the rest) and blanks, appends "-".
std::string StripPhrase(std::string_view text);

class PhraseCompiler {
  public:
    explicit PhraseCompiler(const ScaleRefs& scale) : scale_(scale) {}

    PhraseResult CompilePhrase(std::string_view phraseText);
    void freshRecord() { record_ = {}; }

    CompilerState state;
    const PhraseRecord& record() const { return record_; }
    const PhraseNotes& notes() const { return notes_; }

  private:
    struct Walk;
    void step(Walk& walk, std::string_view t, size_t& i);
    void changeSpeed(Walk& walk, SpeedMark mark);
    void lengthen(Walk& walk, double add);
    void noteStep(Walk& walk, std::string_view t, size_t& i);
    void applyMark(Walk& walk, char mark);
    void joinGlide(Walk& walk, int n);
    void slideIn(Walk& walk, int n);
    // Takes the one tick of the glide into the touch note `touch` from the nearest note before
    // it that has a steady part, else from the next note read.
    void takeTouchTick(Walk& walk, int touch);
    void finish(Walk& walk);
    int aksharam() const;

    ScaleRefs scale_;
    PhraseRecord record_;
    PhraseNotes notes_;
};

} // namespace melodra::compiler
