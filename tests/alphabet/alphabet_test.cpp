#include "melodra/alphabet/alphabet.h"

#include <gtest/gtest.h>

namespace melodra::alphabet {
namespace {

TEST(SpellingTable, LoadsTheTwentyEightEntriesAsWritten) {
    const SpellingTable& table = spellingTable();
    ASSERT_EQ(table.spellings.size(), static_cast<size_t>(kSpellingEntries));
    ASSERT_EQ(table.swaraNumbers.size(), static_cast<size_t>(kSpellingEntries));
    EXPECT_EQ(table.spellings[22], "rEE");
    EXPECT_EQ(table.spellings[27], "Nee");
    EXPECT_EQ(table.swaraNumbers[25], 6);
}

TEST(MatchSpelling, EveryReachableSpelling) {
    const struct {
        const char* pair;
        int entry, swara, octave;
    } cases[] = {
        {"sA", 0, 0, 0},
        {"rI", 1, 1, 0},
        {"gA", 2, 2, 0},
        {"mA", 3, 3, 0},
        {"pA", 4, 4, 0},
        {"dA", 5, 5, 0},
        {"nI", 6, 6, 0},
        {"sa", 7, 0, 1},
        {"ri", 8, 1, 1},
        {"ga", 9, 2, 1},
        {"ma", 10, 3, 1},
        {"pa", 11, 4, 1},
        {"da", 12, 5, 1},
        {"ni", 13, 6, 1},
        {"Sa", 14, 0, 2},
        {"Ri", 15, 1, 2},
        {"Ga", 16, 2, 2},
        {"Ma", 17, 3, 2},
        {"Pa", 18, 4, 2},
        {"Da", 19, 5, 2},
        {"Ni", 20, 6, 2},
        {"rE", 22, 1, 0},
        {"re", 23, 1, 1},
        {"Re", 24, 1, 2},
        {"nE", 25, 6, 0},
        {"ne", 26, 6, 1},
        {"Ne", 27, 6, 2},
        // A capital consonant lowers a capital vowel A..I.
        {"SA", 14, 0, 2},
        {"RI", 15, 1, 2},
        {"GA", 16, 2, 2},
        {"RE", 24, 1, 2},
        {"NE", 27, 6, 2},
    };
    for (const auto& c : cases) {
        auto s = matchSpelling(c.pair[0], c.pair[1]);
        ASSERT_TRUE(s.has_value()) << c.pair;
        EXPECT_EQ(s->entry, c.entry) << c.pair;
        EXPECT_EQ(s->swara, c.swara) << c.pair;
        EXPECT_EQ(s->octave, c.octave) << c.pair;
    }
}

TEST(MatchSpelling, PairsInNoEntryAreNoNote) {
    for (const char* pair : {"so", "ra", "ti", "SO", "sE", "gi", "Pe", "dI", "mI", "Sx", "NA"}) {
        EXPECT_FALSE(matchSpelling(pair[0], pair[1]).has_value()) << pair;
    }
}

TEST(NoteLength, ThirdCharacterDecides) {
    const struct {
        char c2, c3;
        NoteLength expected;
    } cases[] = {
        {'a', 'a', NoteLength::Long},  {'A', 'a', NoteLength::Long},
        {'a', 'A', NoteLength::Long},  {'i', 'i', NoteLength::Long},
        {'e', 'e', NoteLength::Long},  {'E', 'E', NoteLength::Long},
        {'i', 'e', NoteLength::Long},  {'e', 'i', NoteLength::Long},
        {'a', 'i', NoteLength::Plain}, {'a', 'e', NoteLength::Plain},
        {'e', 'a', NoteLength::Plain}, {'i', 'a', NoteLength::Plain},
        {'a', 'r', NoteLength::Plain}, {'a', ' ', NoteLength::Plain},
        {'a', '^', NoteLength::Touch}, {'i', ';', NoteLength::Plain},
        {'a', 'o', NoteLength::Plain}, {'a', '\0', NoteLength::Plain},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noteLength(c.c2, c.c3), c.expected) << c.c2 << c.c3;
    }
}

TEST(ClassOf, SortsEveryCharacter) {
    const struct {
        const char* chars;
        CharClass expected;
    } cases[] = {
        {"sSrRgGmMpPdDnN^", CharClass::SwaraLetter},
        {"aieAIE", CharClass::Vowel},
        {";,.", CharClass::DurationMark},
        {"-\\/", CharClass::Slide},
        {"(", CharClass::OpenBracket},
        {")", CharClass::CloseBracket},
        {"*<>", CharClass::PitchMark},
        {" \t\r\n|+$[]{}0159@#oxX", CharClass::Other},
    };
    for (const auto& c : cases) {
        for (const char* p = c.chars; *p != '\0'; ++p) {
            EXPECT_EQ(classOf(*p), c.expected) << *p;
        }
    }
    EXPECT_EQ(classOf('\xE9'), CharClass::Other);
}

} // namespace
} // namespace melodra::alphabet
