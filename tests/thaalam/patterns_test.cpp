/*
 * Checks how the table of talas expands into beat patterns for a given jathi, and how a pattern is
 * put into the settings. expandPattern() turns one table entry into a list of beat kinds, one per
 * aksharam, and setPattern() makes such a list the running cycle.
 */
#include "melodra/thaalam/patterns.h"

#include <gtest/gtest.h>

namespace melodra::thaalam {
namespace {

struct TalaCase {
    int talaIndex;
    int jathi;
    std::vector<int> pattern;
};

// The jathi sets the length of a laghu: Dhruva with 4 gives 4 + 2 + 4 + 4 = 14 beats. Entry 10
// keeps its seven beats even with jathi 9.
TEST(TalaPatterns, EveryEntryExpands) {
    const std::vector<TalaCase> cases = {
        {0, 4, {1, 2, 2, 2, 1, 2, 1, 2, 2, 2, 1, 2, 2, 2}}, // Dhruva
        {1, 3, {1, 2, 2, 1, 2, 1, 2, 2}},                   // Matya
        {2, 4, {1, 2, 1, 2, 2, 2}},                         // Roopaka
        {3, 7, {1, 2, 2, 2, 2, 2, 2, 1, 1, 2}},             // Jampa
        {4, 4, {1, 2, 2, 2, 1, 2, 1, 2}},                   // Thriputa, Aadhi
        {5, 5, {1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2}}, // Ata
        {6, 3, {1, 2, 2}},                                  // Eka
        {7, 5, {1, 3, 1, 2, 3}},                            // Chapu, five aksharams
        {8, 7, {2, 2, 3, 1, 3, 1, 3}},                      // Chapu, seven aksharams
        {9, 4, {1, 1, 2}},                                  // Roopakam (Modern)
        {10, 9, {2, 2, 3, 1, 3, 1, 3}},
    };
    ASSERT_EQ(talaPatterns().size(), static_cast<size_t>(kTalaCount));
    for (const TalaCase& c : cases) {
        EXPECT_EQ(expandPattern(talaPatterns()[c.talaIndex], c.jathi), c.pattern)
            << "tala " << c.talaIndex;
    }
}

// Three laghus of nine and a dhrutham of two make 29.
TEST(TalaPatterns, DhruvaWithJathiNineIsTheLongestCycle) {
    size_t longest = 0;
    for (const std::string& entry : talaPatterns()) {
        longest = std::max(longest, expandPattern(entry, 9).size());
    }
    EXPECT_EQ(expandPattern(talaPatterns()[0], 9).size(), 29U);
    EXPECT_EQ(longest, 29U);
}

TEST(TalaPatterns, ExpansionIsBoundedByTheCapacity) {
    // Four laghus of this jathi would be four billion beats, so the expansion has to stop at the
    // capacity. A negative jathi still leaves the laghu's opening beat.
    EXPECT_EQ(expandPattern("1111", 1000000000).size(), kPatternCapacity);
    EXPECT_EQ(expandPattern("1", -5), std::vector<int>{1});
}

TEST(TalaPatterns, NewPatternBecomesTheActiveCycle) {
    ThaalamSettings settings;
    setPattern(settings, expandPattern(talaPatterns()[6], 3));
    EXPECT_EQ(settings.patternLength, 3);
    // Fresh settings are Manual with no active beats, yet setPattern() sets the count to the new
    // length.
    EXPECT_EQ(settings.activeBeatCount, 3);
    EXPECT_EQ(settings.beatPattern[2], 2);
}

} // namespace
} // namespace melodra::thaalam
