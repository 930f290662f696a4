#include "notecount.h"

#include "swaraletters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace melodra {

namespace {

// The counters read capitals from A to S as small letters; T stays as it is.
char lowered(char c) {
    return (c >= 'A' && c <= 'S') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a character stands: skipped text "[...]" (the first "]" ends it, brackets do not nest)
// wins over a change group "{...}", whose braces are seen everywhere.
enum class Region { Notes, Skipped, ChangeGroup };

class RegionTracker {
  public:
    explicit RegionTracker(Braces braces) : seesBraces(braces == Braces::ChangeGroup) {}

    Region at(char c) {
        if (seesBraces && c == '{') {
            inBraces = true;
        } else if (seesBraces && c == '}') {
            inBraces = false;
        }
        inSkipped = c != ']' && (inSkipped || c == '[');
        if (inSkipped) {
            return Region::Skipped;
        }
        return inBraces ? Region::ChangeGroup : Region::Notes;
    }

  private:
    bool seesBraces;
    bool inSkipped = false;
    bool inBraces = false;
};

// For each position, the first one from there on that holds no blank (the text's size when
// none does): one pass, so a long run of blanks costs no more than its length.
std::vector<std::size_t> nonBlankFrom(std::string_view text) {
    std::vector<std::size_t> next(text.size() + 1, text.size());
    for (std::size_t k = text.size(); k-- > 0;) {
        next[k] = text[k] == ' ' ? next[k + 1] : k;
    }
    return next;
}

// The unit is a power of two; its exponent stays within a range far beyond any piece, so that
// no run of brackets can take a sum out of the float range.
constexpr int kUnitExponentLimit = 64;

class Unit {
  public:
    float value() const { return value_; }
    void halve() { set(std::max(exponent_ - 1, -kUnitExponentLimit)); }
    void twice() { set(std::min(exponent_ + 1, kUnitExponentLimit)); }

  private:
    void set(int exponent) {
        exponent_ = exponent;
        value_ = std::ldexp(1.0F, exponent);
    }
    int exponent_ = 0;
    float value_ = 1;
};

// A tempo written in a change group; digits beyond any sensible tempo keep it out of range.
constexpr long kTempoCeiling = 100000;

// Counts note units and seconds over a text: a dispatch per kind of character.
class UnitCounter {
  public:
    UnitCounter(std::string_view text, int tempo, Braces braces)
        : text_(text), tempo_(tempo), currentTempo_(tempo), nonBlank_(nonBlankFrom(text)),
          regions_(braces), changes_(braces == Braces::ChangeGroup) {}

    NoteCount count() {
        for (std::size_t i = 0; i < text_.size(); ++i) {
            char c = lowered(text_[i]);
            if (changes_) {
                braceAt(c);
            }
            Region region = regions_.at(c);
            if (region == Region::ChangeGroup) {
                changeGroupChar(c);
            } else if (region == Region::Notes && !noteAt(c, i)) {
                markAt(c);
            }
        }
        closeSegment();
        return result_;
    }

  private:
    void add(float units) {
        result_.count += units;
        segment_ += units;
    }

    void closeSegment() {
        result_.totalSeconds += static_cast<float>(currentTempo_) * segment_ / 100;
        segment_ = 0;
    }

    void braceAt(char c) {
        if (c == '{') {
            closeSegment();
        } else if (c == '}') {
            tempoDigits_ = false;
            if (currentTempo_ <= 0 || currentTempo_ > 100) {
                currentTempo_ = tempo_;
            }
        }
    }

    void changeGroupChar(char c) {
        if (c == 't' || c == 'T') {
            tempoDigits_ = true;
            currentTempo_ = 0;
        } else if (tempoDigits_ && isDigit(c)) {
            currentTempo_ = std::min(currentTempo_ * 10 + (c - '0'), kTempoCeiling);
        }
    }

    // A consonant with its vowel (and a lengthening second vowel) counts; i moves past it.
    bool noteAt(char c, std::size_t& i) {
        std::size_t second = nonBlank_[i + 1];
        if (second >= text_.size() || !takesVowel(c, lowered(text_[second]))) {
            return false;
        }
        std::size_t third = nonBlank_[second + 1];
        char c3 = third < text_.size() ? lowered(text_[third]) : '\0';
        bool isLong = lengthensNote(lowered(text_[second]), c3);
        add(isLong ? 2 * unit_.value() : unit_.value());
        i = isLong ? third : second;
        return true;
    }

    void markAt(char c) {
        if (int halves = durationHalves(c); halves > 0) {
            add(static_cast<float>(halves) * unit_.value() / 2);
        } else if (speedMark(c) == SpeedMark::Faster) {
            unit_.halve();
        } else if (speedMark(c) == SpeedMark::Slower) {
            unit_.twice();
        }
    }

    std::string_view text_;
    const int tempo_;
    long currentTempo_;
    const std::vector<std::size_t> nonBlank_;
    RegionTracker regions_;
    const bool changes_;
    NoteCount result_;
    Unit unit_;
    float segment_ = 0; // units since the last tempo change
    bool tempoDigits_ = false;
};

} // namespace

NoteCount countNoteUnits(std::string_view text, int tempo, Braces braces) {
    return UnitCounter(text, tempo, braces).count();
}

NoteCount GetAksh(std::string_view text, int tempo) {
    return countNoteUnits(text, tempo, Braces::ChangeGroup);
}

float GetNoteLength(std::string_view text) {
    Unit bracketUnit;
    float units = 0;
    int vowels = 0; // vowels since the last consonant or mark, 0 or 1
    char firstVowel = 0;
    RegionTracker regions(Braces::ChangeGroup);
    for (char raw : text) {
        char c = lowered(raw);
        if (regions.at(c) != Region::Notes) {
            continue;
        }
        const float unit = bracketUnit.value();
        if (isSwaraConsonant(c)) {
            units += unit;
            vowels = 0;
        } else if (isSwaraVowel(c)) {
            if (vowels == 0) {
                vowels = 1;
                firstVowel = c;
            } else {
                // A second vowel of the first one's kind lengthens the note.
                if (lengthensNote(firstVowel, c)) {
                    units += unit;
                }
                vowels = 0;
            }
        } else if (int halves = durationHalves(c); halves > 0) {
            units += static_cast<float>(halves) * unit / 2;
            // A half-length mark leaves a vowel pending; the longer ones end it.
            vowels = halves == 1 ? vowels : 0;
        } else if (speedMark(c) != SpeedMark::None) {
            if (speedMark(c) == SpeedMark::Faster) {
                bracketUnit.halve();
            } else {
                bracketUnit.twice();
            }
            vowels = 0;
        }
    }
    return units;
}

} // namespace melodra
