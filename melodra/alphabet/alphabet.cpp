/*
 * Recognises swara spellings in notation text and gives their number, octave and length. Two
 * parallel lists are split once into a table, matchSpelling searches it by the first two
 * characters, and the entry's position yields the octave. A separate rule reads the length from
 * the character that follows.
 */
#include "alphabet.h"

#include "melodra/common/listsplit.h"
#include "melodra/common/swaraletters.h"

#include <cctype>
#include <string_view>

namespace melodra::alphabet {

namespace {

// Both lists must hold kSpellingEntries items in the same order: matchSpelling indexes them
// together up to that count without checking their sizes.
constexpr std::string_view kSpellings = "sA,rI,gA,mA,pA,dA,nI,sa,ri,ga,ma,pa,da,ni,Sa,Ri,Ga,Ma,Pa,"
                                        "Da,Ni,Sa,rEE,ree,Ree,nEE,nee,Nee";
constexpr std::string_view kSwaraNumbers =
    "0,1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,1,1,6,6,6";

// Entries 0..20 are canonical, 21 repeats upper Sa, 22..27 run lower, middle, upper twice.
int octaveOfEntry(int entry) {
    if (entry < 21) {
        return entry / 7;
    }
    if (entry == 21) {
        return 2;
    }
    // Entry 24, "Ree", gives (24 - 22) % 3 = 2, the upper octave.
    return (entry - 22) % 3;
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

CharClass classOf(char c) {
    switch (c) {
    case 's':
    case 'S':
    case 'r':
    case 'R':
    case 'g':
    case 'G':
    case 'm':
    case 'M':
    case 'p':
    case 'P':
    case 'd':
    case 'D':
    case 'n':
    case 'N':
    case '^':
        return CharClass::SwaraLetter;
    case 'a':
    case 'i':
    case 'e':
    case 'A':
    case 'I':
    case 'E':
        return CharClass::Vowel;
    case ';':
    case ',':
    case '.':
        return CharClass::DurationMark;
    case '-':
    case '\\':
    case '/':
        return CharClass::Slide;
    case '(':
        return CharClass::OpenBracket;
    case ')':
        return CharClass::CloseBracket;
    case '*':
    case '<':
    case '>':
        return CharClass::PitchMark;
    default:
        return CharClass::Other;
    }
}

const SpellingTable& spellingTable() {
    // Built on the first call and kept to the program's end, so the returned reference stays
    // valid.
    static const SpellingTable table{splitTexts(kSpellings, ','), splitNumbers(kSwaraNumbers, ',')};
    return table;
}

std::optional<Spelling> matchSpelling(char c1, char c2) {
    // "SA" becomes "Sa", while "sA" keeps its capital, which marks the lower octave.
    if (c1 >= 'D' && c1 <= 'S' && c2 >= 'A' && c2 <= 'I') {
        c2 = lower(c2);
    }
    const SpellingTable& table = spellingTable();
    for (int entry = 0; entry < kSpellingEntries; ++entry) {
        const std::string& spelling = table.spellings[entry];
        // Two characters settle the match, so "rE" finds "rEE" at entry 22: swara 1, octave 0. The
        // first hit wins, so "Sa" gives entry 14 and not its repeat at 21.
        if (spelling[0] == c1 && spelling[1] == c2) {
            return Spelling{entry, table.swaraNumbers[entry], octaveOfEntry(entry)};
        }
    }
    return std::nullopt;
}

NoteLength noteLength(char c2, char c3) {
    // The touch mark is tested first and so overrides any lengthening by c2.
    if (c3 == '^') {
        return NoteLength::Touch;
    }
    // The note counters read the length by the same rule.
    return lengthensNote(lower(c2), lower(c3)) ? NoteLength::Long : NoteLength::Plain;
}

} // namespace melodra::alphabet
