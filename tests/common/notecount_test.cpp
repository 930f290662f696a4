#include "melodra/common/notecount.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace melodra {
namespace {

struct CountCase {
    const char* text;
    float count;
};

TEST(GetAksh, CountsNoteUnits) {
    const std::vector<CountCase> cases = {
        {"sa ri ga ma", 4},
        {"(sa ri ga ma)", 2},
        {"saa ri", 3},
        {"sa , ri ;", 5},
        {"sa.", 1.5F},
        {"sa [ri ga] ma", 2},
        {"Sa Ri", 2},
        {"nI dA", 2},
        {"saaaa", 2},
        {"ra", 0},
        {"s a", 1},
        {"sa a", 2},
        {"SAA", 2},
        {"((sa)) ri", 1.25F},
        {"sa [ri (ga] ma", 2},
        {"sa {m15 ri} ga", 2},
    };
    for (const CountCase& c : cases) {
        EXPECT_FLOAT_EQ(GetAksh(c.text, 32).count, c.count) << c.text;
    }
}

TEST(GetAksh, ThirdVowelCountsAsTheCompilerPlaysIt) {
    // A second vowel of the swara's own kind makes a long note; one of the other kind ends it.
    const std::vector<CountCase> cases = {
        {"rie", 2}, {"nei", 2},  {"ree", 2},  {"sai", 1},    {"sae", 1}, {"rea", 1},
        {"nia", 1}, {"saia", 1}, {"riai", 1}, {"rie ga", 3}, {"sia", 0},
    };
    for (const CountCase& c : cases) {
        EXPECT_FLOAT_EQ(GetAksh(c.text, 32).count, c.count) << c.text;
    }
}

TEST(GetAksh, PlayingTimeFollowsTempoChanges) {
    NoteCount plain = GetAksh("sa ri ga ma", 32);
    EXPECT_FLOAT_EQ(plain.totalSeconds, 1.28F);

    NoteCount changed = GetAksh("sa ri {t16} ga ma", 32);
    EXPECT_FLOAT_EQ(changed.count, 4);
    EXPECT_FLOAT_EQ(changed.totalSeconds, 0.96F);

    // "t20 m29" reads as tempo 2029, out of range: the starting tempo holds after the brace.
    NoteCount outOfRange = GetAksh("sa ri {t20 m29} ga ma", 32);
    EXPECT_FLOAT_EQ(outOfRange.totalSeconds, 1.28F);

    // Endless digits do not overflow.
    NoteCount huge = GetAksh("sa {t99999999999999999999} ri", 32);
    EXPECT_FLOAT_EQ(huge.totalSeconds, 0.64F);
}

TEST(CountNoteUnits, BracesWithoutMeaningCountTheirContent) {
    const std::vector<CountCase> cases = {
        {"{sa} ri", 2}, {"{t16} sa", 1}, {"t 99 sa", 1}, {"[{sa}] ri", 1}, {"{ri", 1}, {"", 0},
    };
    for (const CountCase& c : cases) {
        EXPECT_FLOAT_EQ(countNoteUnits(c.text, 32, Braces::NoMeaning).count, c.count) << c.text;
    }
    EXPECT_FLOAT_EQ(countNoteUnits("{sa} ri", 32, Braces::ChangeGroup).count, 1);
}

TEST(GetNoteLength, UsesSimplerVowelRules) {
    const std::vector<CountCase> cases = {
        {"saaaa", 3}, {"ra", 1},     {"saa", 2},     {"sa ri", 2},    {"(sa ri)", 1},
        {"sa;", 3},   {"sa.", 1.5F}, {"[ri] sa", 1}, {"{t20} sa", 1}, {"rie", 2},
        {"nei", 2},   {"sai", 1},    {"sae", 1},     {"rea", 1},      {"nia", 1},
    };
    for (const CountCase& c : cases) {
        EXPECT_FLOAT_EQ(GetNoteLength(c.text), c.count) << c.text;
    }
    EXPECT_FLOAT_EQ(GetAksh("saaaa", 32).count, 2);
    EXPECT_FLOAT_EQ(GetAksh("ra", 32).count, 0);
}

TEST(GetAksh, RunsOfBracketsStayWithinTheFloatRange) {
    const std::string closing(500, ')');
    const std::string opening(500, '(');
    NoteCount wide = GetAksh(closing + "sa ri", 100);
    EXPECT_FLOAT_EQ(wide.count, 2 * std::ldexp(1.0F, 64));
    EXPECT_TRUE(std::isfinite(wide.totalSeconds));
    NoteCount narrow = GetAksh(opening + "sa ri", 100);
    EXPECT_FLOAT_EQ(narrow.count, 2 * std::ldexp(1.0F, -64));
    // Back down from the limit one step at a time, as the brackets close.
    EXPECT_FLOAT_EQ(GetAksh(closing + std::string(64, '(') + "sa", 32).count, 1);
    EXPECT_FLOAT_EQ(GetNoteLength(closing + "sa"), std::ldexp(1.0F, 64));
    EXPECT_FLOAT_EQ(GetNoteLength(opening + "sa"), std::ldexp(1.0F, -64));
}

TEST(GetAksh, BlanksBetweenTheLettersOfANoteAreSkipped) {
    const std::string blanks(100000, ' ');
    EXPECT_FLOAT_EQ(GetAksh("s" + blanks + "a" + blanks + "a" + blanks + "ri", 32).count, 3);
    EXPECT_FLOAT_EQ(GetAksh(blanks + "sa" + blanks, 32).count, 1);
}

} // namespace
} // namespace melodra
