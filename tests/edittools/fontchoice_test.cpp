/*
 * Covers three small pieces of logic without a window: mapping a font size to an option index, the
 * choose-and-cancel state of the font choice, and the text of the help page that redirects to a
 * topic.
 */
#include "melodra/edittools/fontchoice.h"
#include "melodra/edittools/helppage.h"

#include <gtest/gtest.h>
#include <vector>

namespace melodra::edittools {
namespace {

TEST(SizeOptionIndex, NearestOptionUpToTwelveThenFourteen) {
    struct Case {
        float size;
        int option;
    };
    // Options 0 to 4 are the sizes 8 to 12, and 5 is 14. Halves go to the even size: 10.5 gives 10
    // and 11.5 gives 12. Anything above 12 takes option 5, so 12.5 must be caught before it is
    // rounded.
    const std::vector<Case> cases = {{8, 0},     {9, 1},     {11, 3}, {12, 4}, {10.5F, 2},
                                     {11.5F, 4}, {12.5F, 5}, {13, 5}, {16, 5}, {5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(sizeOptionIndex(c.size), c.option) << c.size;
    }
}

TEST(FontChoice, CancelGoesBackToTheFontItOpenedWith) {
    FontChoice choice;
    choice.open({0, 16});
    EXPECT_EQ(choice.sizeOption(), 5);
    choice.chooseFace(2);
    choice.chooseSizeOption(0);
    EXPECT_EQ(choice.chosen(), (EditorFont{2, 8}));
    choice.cancel();
    // Cancel restores the real size 16, although the option shown for it stands for 14. Indexes
    // outside the lists, such as face 7 or size -1, are ignored below.
    EXPECT_EQ(choice.chosen(), (EditorFont{0, 16}));

    choice.chooseFace(7);
    choice.chooseSizeOption(-1);
    EXPECT_EQ(choice.chosen(), (EditorFont{0, 16}));
}

TEST(HelpPage, AnchorAndRedirect) {
    EXPECT_EQ(helpTopicAnchor(15), "topic-15");
    // The address goes into a quoted HTML attribute, so its quotes and ampersands must be escaped
    // or they would end or alter the value. The "%20" and the fragment pass through unchanged.
    std::string page = helpRedirectPage("file:///opt/a%20b/melodra7.html?x=\"1\"&y#topic-7");
    EXPECT_NE(page.find("url=file:///opt/a%20b/melodra7.html?x=&quot;1&quot;&amp;y#topic-7\""),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("\"1\""), std::string::npos);
}

} // namespace
} // namespace melodra::edittools
