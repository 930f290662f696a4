#include "melodra/common/numbers.h"

#include <gtest/gtest.h>

namespace melodra {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        long long expected;
    } cases[] = {{2756.5, 2756}, {4651.5, 4652}, {2.5, 2}, {3.5, 4},  {-2.5, -2},     {-3.5, -4},
                 {2.4999, 2},    {2.5001, 3},    {0.0, 0}, {-0.4, 0}, {1961.96, 1962}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    }
}

TEST(LeadingNumber, ReadsThePrefixOnly) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"16", 16},   {" 16.5x", 16.5}, {"-25", -25}, {"abc", 0},  {"", 0},
                 {"3e2", 300}, {"3e", 3},        {"+7,", 7},   {".5", 0.5}, {"-", 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.expected) << c.text;
    }
}

TEST(NumberText, SignedFormHasOneBlankBeforeANonNegativeNumber) {
    EXPECT_EQ(signedText(16), " 16");
    EXPECT_EQ(signedText(16.5), " 16.5");
    EXPECT_EQ(signedText(-25), "-25");
    EXPECT_EQ(signedText(0), " 0");
    EXPECT_EQ(signedText(1.28f), " 1.28");
}

TEST(NumberText, ShortestFormHasNoPadding) {
    EXPECT_EQ(shortestText(16), "16");
    EXPECT_EQ(shortestText(16.5), "16.5");
    EXPECT_EQ(shortestText(-25.0), "-25");
    EXPECT_EQ(shortestText(0.96f), "0.96");
}

} // namespace
} // namespace melodra
