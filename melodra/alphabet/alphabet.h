#pragma once

#include <optional>
#include <string>
#include <vector>

namespace melodra::alphabet {

// Size of the swara spelling table and of the note dimension of the pitch table: the 21
// canonical notes, a second "Sa" and the six spellings with "e".
inline constexpr int kSpellingEntries = 28;

enum class CharClass {
    SwaraLetter,
    Vowel,
    DurationMark,
    Slide,
    OpenBracket,
    CloseBracket,
    PitchMark,
    Other
};

CharClass classOf(char c);

// The spelling table as loaded at start-up: texts as written ("rEE" …) and swara numbers.
struct SpellingTable {
    std::vector<std::string> spellings;
    std::vector<int> swaraNumbers;
};
const SpellingTable& spellingTable();

// A recognised spelling: its table entry (also its pitch table index), swara number, octave.
struct Spelling {
    int entry;
    int swara;
    int octave;
};

// The pair c1 c2 at a character between "D" and "S" or "d" and "s"; c2 is lowered when c1 is a
// capital and c2 a capital between "A" and "I". Empty when the pair is no note.
std::optional<Spelling> matchSpelling(char c1, char c2);

enum class NoteLength { Plain, Long, Touch };

// Length decided by the character after the pair (c3, after blanks and bracketed text are
// removed). c2 is the pair's second character as written.
NoteLength noteLength(char c2, char c3);

// Canonical note index 7 x octave + swara number.
inline int canonicalIndex(const Spelling& s) {
    return 7 * s.octave + s.swara;
}

} // namespace melodra::alphabet
