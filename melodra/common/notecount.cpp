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

} // namespace

NoteCount countNoteUnits(std::string_view text, int tempo, Braces braces) {
    NoteCount result;
    Unit bracketUnit;
    const std::vector<std::size_t> nonBlank = nonBlankFrom(text);
    float segment = 0; // units since the last tempo change
    long currentTempo = tempo;
    bool tempoDigits = false;
    RegionTracker regions(braces);
    bool changes = braces == Braces::ChangeGroup;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = lowered(text[i]);
        if (changes && c == '{') {
            result.totalSeconds += static_cast<float>(currentTempo) * segment / 100;
            segment = 0;
        } else if (changes && c == '}') {
            tempoDigits = false;
            if (currentTempo <= 0 || currentTempo > 100) {
                currentTempo = tempo;
            }
        }
        Region region = regions.at(c);
        if (region == Region::Skipped) {
            continue;
        }
        if (region == Region::ChangeGroup) {
            if (c == 't' || c == 'T') {
                tempoDigits = true;
                currentTempo = 0;
            } else if (tempoDigits && isDigit(c)) {
                currentTempo = std::min(currentTempo * 10 + (c - '0'), kTempoCeiling);
            }
            continue;
        }
        const float unit = bracketUnit.value();
        std::size_t second = nonBlank[i + 1];
        if (second < text.size()) {
            char c2 = lowered(text[second]);
            if (takesVowel(c, c2)) {
                std::size_t third = nonBlank[second + 1];
                char c3 = third < text.size() ? lowered(text[third]) : '\0';
                bool isLong = lengthensNote(c2, c3);
                float units = isLong ? 2 * unit : unit;
                result.count += units;
                segment += units;
                i = isLong ? third : second;
                continue;
            }
        }
        switch (c) {
        case ';':
            result.count += 2 * unit;
            segment += 2 * unit;
            break;
        case ',':
            result.count += unit;
            segment += unit;
            break;
        case '.':
            result.count += unit / 2;
            segment += unit / 2;
            break;
        case '(':
            bracketUnit.halve();
            break;
        case ')':
            bracketUnit.twice();
            break;
        default:
            break;
        }
    }
    result.totalSeconds += static_cast<float>(currentTempo) * segment / 100;
    return result;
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
        // A comma holds the note for one more unit, as a new swara would.
        if (isSwaraConsonant(c) || c == ',') {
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
        } else if (c == ';') {
            units += 2 * unit;
            vowels = 0;
        } else if (c == '.') {
            units += unit / 2;
        } else if (c == '(') {
            bracketUnit.halve();
            vowels = 0;
        } else if (c == ')') {
            bracketUnit.twice();
            vowels = 0;
        }
    }
    return units;
}

} // namespace melodra
