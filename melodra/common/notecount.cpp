#include "notecount.h"

#include "swaraletters.h"

#include <algorithm>
#include <cstddef>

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

std::size_t nextNonBlank(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] == ' ') {
        ++from;
    }
    return from;
}

// A tempo written in a change group; digits beyond any sensible tempo keep it out of range.
constexpr long kTempoCeiling = 100000;

} // namespace

NoteCount countNoteUnits(std::string_view text, int tempo, Braces braces) {
    NoteCount result;
    float unit = 1;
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
        std::size_t second = nextNonBlank(text, i + 1);
        if (second < text.size()) {
            char c2 = lowered(text[second]);
            if (takesVowel(c, c2)) {
                std::size_t third = nextNonBlank(text, second + 1);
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
            unit /= 2;
            break;
        case ')':
            unit *= 2;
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
    float unit = 1;
    float units = 0;
    int vowels = 0; // vowels since the last consonant or mark, 0 or 1
    char firstVowel = 0;
    RegionTracker regions(Braces::ChangeGroup);
    for (char raw : text) {
        char c = lowered(raw);
        if (regions.at(c) != Region::Notes) {
            continue;
        }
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
        } else if (c == ';') {
            units += 2 * unit;
            vowels = 0;
        } else if (c == ',') {
            units += unit;
            vowels = 0;
        } else if (c == '.') {
            units += unit / 2;
        } else if (c == '(') {
            unit /= 2;
            vowels = 0;
        } else if (c == ')') {
            unit *= 2;
            vowels = 0;
        }
    }
    return units;
}

} // namespace melodra
