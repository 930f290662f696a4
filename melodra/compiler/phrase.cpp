#include "phrase.h"

#include "gamakam.h"
#include "melodra/alphabet/alphabet.h"
#include "melodra/common/numbers.h"
#include "melodra/common/swaraletters.h"
#include "playdata.h"

#include <algorithm>

namespace melodra::compiler {

using alphabet::matchSpelling;
using alphabet::NoteLength;
using alphabet::noteLength;
using alphabet::Spelling;

namespace {

// Lengths and pitches are kept far below the 32-bit range whatever the text repeats; any phrase
// this long is refused by the block builder anyway.
constexpr long long kMaxTicks = 1LL << 28;
constexpr double kMaxPitch = 1e9;

int capTicks(long long ticks) {
    return static_cast<int>(std::clamp(ticks, -kMaxTicks, kMaxTicks));
}

int roundedTicks(double ticks) {
    return capTicks(roundHalfEven(std::clamp(ticks, -1.0 * kMaxTicks, 1.0 * kMaxTicks)));
}

int scaledPitch(int pitch, int numerator, int denominator) {
    double scaled = static_cast<double>(pitch) * numerator / denominator;
    return static_cast<int>(roundHalfEven(std::min(scaled, kMaxPitch)));
}

} // namespace

std::string StripPhrase(std::string_view text) {
    std::string stripped;
    stripped.reserve(text.size() + 1);
    int depth = 0;
    for (char c : text) {
        if (c == '[') {
            ++depth;
        } else if (depth > 0) {
            if (c == ']') {
                --depth;
            }
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            stripped += c;
        }
    }
    stripped += '-';
    return stripped;
}

struct PhraseCompiler::Walk {
    int b = 1;    // ticks of one aksharam at the current speed
    int n = 0;    // note entries
    int rest = 0; // rest length
    bool hasNotes = false;
    bool isRest = false;
    int glideExtra = 0;
    int firstPitch = 0;
    int lastPitch = 0;
    int lastEntry = -1; // spelling entry of the last swara read
    int lastVariant = 0;
    bool plus = false;
    bool dollar = false;
    bool tooMany = false;
    int touchTicks = 0; // touch ticks that no note before could give, for the next note
};

int PhraseCompiler::aksharam() const {
    return std::max(1, roundedTicks(static_cast<double>(state.akshLen) / state.speedDiv));
}

PhraseResult PhraseCompiler::CompilePhrase(std::string_view phraseText) {
    std::string t = StripPhrase(phraseText);
    if (state.speedDiv <= 0) {
        state.speedDiv = 1;
    }
    Walk walk;
    walk.b = aksharam();
    for (size_t i = 0; i < t.size() && !walk.tooMany; ++i) {
        if (t[i] == '{') {
            size_t close = t.find('}', i + 1);
            i = close == std::string::npos ? t.size() - 1 : close;
        }
        char x = t[i];
        // After a rest only the duration marks and the speed brackets still act.
        if (!walk.isRest || durationHalves(x) > 0 || speedMark(x) != SpeedMark::None) {
            step(walk, t, i);
        }
        walk.plus = walk.plus || x == '+';
        walk.dollar = walk.dollar || x == '$';
        walk.tooMany = walk.n > kMaxPhraseNotes;
    }
    if (walk.tooMany) {
        return {0, -1};
    }
    finish(walk);
    int duration = walk.rest;
    if (walk.hasNotes) {
        long long sum = -kPlainGlide;
        for (int k = 0; k < walk.n; ++k) {
            sum += static_cast<long long>(notes_.nDur[k]) + notes_.nGlide[k];
        }
        duration = capTicks(sum);
    }
    return {duration, walk.hasNotes ? walk.n : 1};
}

void PhraseCompiler::step(Walk& walk, std::string_view t, size_t& i) {
    char x = t[i];
    if (speedMark(x) != SpeedMark::None) {
        changeSpeed(walk, speedMark(x));
    } else if (int halves = durationHalves(x); halves > 0) {
        lengthen(walk, halves * walk.b / 2.0);
    } else if (x == '%' || x == '\\' || x == '/' || x == '*' || x == '<' || x == '>') {
        applyMark(walk, x);
    } else if (x >= '1' && x <= '9') {
        state.levelWord = 100 * (x - '0');
    } else if ((x >= 'D' && x <= 'S') || (x >= 'd' && x <= 's')) {
        noteStep(walk, t, i);
        walk.glideExtra = 0;
    }
}

void PhraseCompiler::changeSpeed(Walk& walk, SpeedMark mark) {
    if (mark == SpeedMark::Faster) {
        state.speedDiv = state.speedDiv <= kMaxSpeedDiv / 2 ? state.speedDiv * 2 : kMaxSpeedDiv;
    } else {
        state.speedDiv = std::max(1, static_cast<int>(roundHalfEven(state.speedDiv / 2.0)));
    }
    walk.b = aksharam();
}

// A duration mark lengthens the last note, or the rest it begins.
void PhraseCompiler::lengthen(Walk& walk, double add) {
    if (walk.hasNotes) {
        int& steady = notes_.nDur[walk.n - 1];
        steady = roundedTicks(steady + add);
    } else {
        walk.isRest = true;
        walk.rest = roundedTicks(walk.rest + add);
        walk.n = 1;
    }
}

void PhraseCompiler::noteStep(Walk& walk, std::string_view t, size_t& i) {
    char c2 = i + 1 < t.size() ? t[i + 1] : '\0';
    std::optional<Spelling> spelling = matchSpelling(t[i], c2);
    if (!spelling) {
        return;
    }
    char c3 = i + 2 < t.size() ? t[i + 2] : '\0';
    NoteLength length = noteLength(c2, c3);
    int n = walk.n;
    int variant = scale_.melam.swVar[spelling->swara];
    notes_.nFreq[n] = scale::notePitch(scale_.pitch, variant, spelling->entry);
    if (length == NoteLength::Long) {
        notes_.nDur[n] = 2 * walk.b;
        i += 2;
    } else if (length == NoteLength::Touch) {
        notes_.nDur[n] = 0;
    } else {
        notes_.nDur[n] = walk.b;
        i += 1;
    }
    notes_.nGlide[n] = kPlainGlide;
    if (n > 0) {
        joinGlide(walk, n);
    }
    if (walk.touchTicks > 0 && notes_.nDur[n] > 0) {
        int taken = std::min(walk.touchTicks, notes_.nDur[n]);
        notes_.nDur[n] -= taken;
        walk.touchTicks -= taken;
    }
    if (n == 0) {
        walk.firstPitch = notes_.nFreq[n];
    }
    walk.lastPitch = notes_.nFreq[n];
    if (state.slideIn != 0) {
        slideIn(walk, n);
        state.slideIn = 0;
    }
    ++walk.n;
    walk.hasNotes = true;
    walk.lastEntry = spelling->entry;
    walk.lastVariant = variant;
}

// The note's glide from the note before takes its ticks from this note's steady part.
void PhraseCompiler::joinGlide(Walk& walk, int n) {
    int& glide = notes_.nGlide[n - 1];
    int& steady = notes_.nDur[n];
    if (steady < glide) {
        // A touch has no steady part to give its glide's one tick: a neighbour gives it,
        // so the phrase keeps its written length.
        bool touch = steady == 0;
        glide = std::max(steady, 1);
        steady = 0;
        if (touch) {
            takeTouchTick(walk, n);
        }
    } else {
        steady -= glide;
    }
    if (walk.glideExtra < steady) {
        steady -= walk.glideExtra;
        glide = capTicks(static_cast<long long>(glide) + walk.glideExtra);
    } else {
        glide = capTicks(static_cast<long long>(glide) + steady);
        steady = 0;
    }
}

// A slide mark turns the note into a glide from a minor third away, then the note.
void PhraseCompiler::slideIn(Walk& walk, int n) {
    int slide = SlideLen(notes_.nDur[n]);
    if (slide > 0) {
        notes_.nFreq[n + 1] = notes_.nFreq[n];
        notes_.nDur[n + 1] = notes_.nDur[n] - slide;
        notes_.nGlide[n + 1] = notes_.nGlide[n];
        bool fromBelow = state.slideIn == 2;
        notes_.nFreq[n] =
            fromBelow ? scaledPitch(notes_.nFreq[n], 5, 6) : scaledPitch(notes_.nFreq[n], 6, 5);
        notes_.nDur[n] = 0;
        notes_.nGlide[n] = slide;
        if (fromBelow && n == 0) {
            walk.firstPitch = notes_.nFreq[n];
        }
        ++walk.n;
    }
}

void PhraseCompiler::takeTouchTick(Walk& walk, int touch) {
    for (int k = touch - 1; k >= 0; --k) {
        if (notes_.nDur[k] > 0) {
            --notes_.nDur[k];
            return;
        }
    }
    ++walk.touchTicks;
}

void PhraseCompiler::applyMark(Walk& walk, char mark) {
    // Before the first note a slash asks for a slide-in, which waits in state for the next note,
    // even one in a later phrase. Other marks are dropped here.
    if (!walk.hasNotes) {
        if (mark == '/' || mark == '\\') {
            state.slideIn = mark == '/' ? 2 : 1;
        }
        return;
    }
    int last = walk.n - 1;
    switch (mark) {
    case '%':
        if (notes_.nGlide[last] > 0) {
            notes_.nGlide[last] = 1;
        }
        break;
    case '/':
    case '\\':
        walk.glideExtra = capTicks(static_cast<long long>(walk.glideExtra) + kPlainGlide);
        break;
    case '<':
        notes_.nFreq[last] = scaledPitch(notes_.nFreq[last], 81, 80);
        break;
    case '>':
        notes_.nFreq[last] = scaledPitch(notes_.nFreq[last], 80, 81);
        break;
    default: // '*': the other of variants 1 and 2
        // The pitch is worked out afresh from the spelling, so earlier "<" and ">" shifts are lost
        // and a second "*" gives the same pitch again.
        if (walk.lastVariant == 1 || walk.lastVariant == 2) {
            notes_.nFreq[last] =
                scale::notePitch(scale_.pitch, 3 - walk.lastVariant, walk.lastEntry);
        }
        break;
    }
}

void PhraseCompiler::finish(Walk& walk) {
    std::array<int, kRecordSize>& out = record_.values;
    int pos = 0;
    if (walk.plus) {
        out[pos++] = kPlusMark;
    } else if (walk.dollar) {
        out[pos++] = kDollarMark;
    }
    if (!walk.hasNotes) {
        bool marked = pos > 0;
        record_.kind = (walk.isRest || marked) ? RecordKind::Rest : RecordKind::None;
        out[pos++] = kRestHead;
        out[pos++] = walk.rest;
        record_.length = record_.kind == RecordKind::None ? 0 : pos;
        return;
    }
    int n = walk.n;
    for (int k = 0; k < n; ++k) {
        notes_.nGlide[k] = std::max(notes_.nGlide[k], 1);
    }
    out[pos++] = kRestHead + n;
    // Glides run straight from entry to entry, so the highest entry is the highest pitch heard.
    int highest = *std::max_element(notes_.nFreq.begin(), notes_.nFreq.begin() + n);
    out[pos++] =
        PhraseToneBand(scale_.instru, scale_.veenaTone, walk.firstPitch, walk.lastPitch, highest) +
        state.levelWord;
    state.levelWord = 0;
    for (int k = 0; k < n; ++k) {
        out[pos++] = notes_.nFreq[k];
        out[pos++] = notes_.nDur[k];
        if (k < n - 1) {
            out[pos++] = notes_.nGlide[k];
        }
    }
    record_.length = pos;
    record_.kind = RecordKind::Notes;
}

} // namespace melodra::compiler
