#include "melodra/common/listsplit.h"

#include <gtest/gtest.h>

namespace melodra {
namespace {

using Texts = std::vector<std::string>;

TEST(SplitTexts, LastPieceFollowsTheLastSeparator) {
    EXPECT_EQ(splitTexts("sA,rI,gA", ','), (Texts{"sA", "rI", "gA"}));
    EXPECT_EQ(splitTexts("a,b,", ','), (Texts{"a", "b", ""}));
    EXPECT_EQ(splitTexts("", ','), (Texts{""}));
    EXPECT_EQ(splitTexts(",", ','), (Texts{"", ""}));
    EXPECT_EQ(splitTexts("Kosalam ,x", ','), (Texts{"Kosalam ", "x"}));
}

TEST(SplitNumbers, ReadsLeadingNumbersAndRounds) {
    EXPECT_EQ(splitNumbers("0,1,2,6", ','), (std::vector<int>{0, 1, 2, 6}));
    EXPECT_EQ(splitNumbers("2.5,3.5, 7x,,-1.5", ','), (std::vector<int>{2, 4, 7, 0, -2}));
}

} // namespace
} // namespace melodra
