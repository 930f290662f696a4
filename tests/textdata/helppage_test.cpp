#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <string>

namespace melodra {
namespace {

std::string helpPage() {
    std::ifstream in("melodra7.html", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The help topics that F1 opens: the tempo box (7), the typing buttons and a click in the
// editor (15), an edit of the text, Loop and Show Play Blk (16), the Thaalam menu (21). The
// messages name the topics 'Melam' and 'Instrument Change inside a file'.
TEST(HelpPage, HoldsAnAnchorForEveryTopicTheProgramOpens) {
    std::string page = helpPage();
    ASSERT_FALSE(page.empty());
    for (const char* anchor :
         {"topic-7", "topic-15", "topic-16", "topic-21", "melam", "instrument-change"}) {
        EXPECT_NE(page.find(std::string("id=\"") + anchor + "\""), std::string::npos) << anchor;
    }
}

TEST(HelpPage, EveryLinkStaysOnThePageAndFindsItsAnchor) {
    std::string page = helpPage();
    std::regex link(R"re((href|src)="([^"]*)")re");
    int links = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link);
         it != std::sregex_iterator(); ++it) {
        std::string target = (*it)[2];
        ASSERT_EQ(target.rfind('#', 0), 0U) << "leaves the page: " << target;
        EXPECT_NE(page.find("id=\"" + target.substr(1) + "\""), std::string::npos) << target;
        ++links;
    }
    EXPECT_GT(links, 20);
}

TEST(HelpPage, NamesEveryMenuOfTheMainWindow) {
    std::string page = helpPage();
    for (const char* menu :
         {"File menu", "Lessons", "Edit menu", "Sruthi menu", "Instrument menu", "Thaalam",
          "Select Melam", "Options menu", "Help menu", "Auto Thaalam Settings",
          "Manual Thaalam Settings", "Echo Parameters", "Sruthi Fine adjustment"}) {
        EXPECT_NE(page.find(menu), std::string::npos) << menu;
    }
}

} // namespace
} // namespace melodra
