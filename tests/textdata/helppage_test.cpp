#include "melodra/edittools/editorevents.h"
#include "melodra/edittools/helppage.h"
#include "melodra/edittools/helptopics.h"
#include "melodra/thaalam/thaalammenu.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace melodra {
namespace {

std::string helpPage() {
    std::ifstream in(edittools::kHelpFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// F1 opens the help page at the current help topic: none chosen yet (0), the tempo box, the
// typing buttons and a click in the editor, an edit of the text (also Loop and Show Play Blk),
// the Thaalam menu; the Practice menu's dock, dialogs and windows. Two messages name the topics
// 'Melam' and 'Instrument Change inside a file'.
TEST(HelpPage, HoldsAnAnchorForEveryTopicTheProgramOpens) {
    std::string page = helpPage();
    ASSERT_FALSE(page.empty());
    std::vector<std::string> anchors{"melam", "instrument-change"};
    for (int topic : {0, edittools::kTempoHelpTopic, edittools::kTypingHelpTopic,
                      edittools::kEditingHelpTopic, thaalam::kThaalamHelpTopic}) {
        anchors.push_back(edittools::helpTopicAnchor(topic));
    }
    for (const char* practice : {"mnuPractice", "dockTalaKeeper", "mnuDroneTuning", "mnuKalam",
                                 "frmSpeedUp", "frmSingReport", "frmInputDevice"}) {
        anchors.push_back(edittools::helpTopicAnchor(edittools::helpTopicOf(practice).value()));
    }
    for (const std::string& anchor : anchors) {
        EXPECT_NE(page.find("id=\"" + anchor + "\""), std::string::npos) << anchor;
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
    for (const char* menu : {"File menu",
                             "Lessons",
                             "Edit menu",
                             "Sruthi menu",
                             "Instrument menu",
                             "Thaalam",
                             "Select Melam",
                             "Options menu",
                             "Practice menu",
                             "Help menu",
                             "Auto Thaalam Settings",
                             "Manual Thaalam Settings",
                             "Echo Parameters",
                             "Sruthi Fine adjustment",
                             "Tala Keeper",
                             "Drone Only",
                             "Drone Tuning",
                             "Kalam",
                             "Count-In",
                             "Speed Up Each Loop",
                             "Sing Along",
                             "Input Device",
                             "Octave Fold",
                             "Tolerance"}) {
        EXPECT_NE(page.find(menu), std::string::npos) << menu;
    }
}

// Where the notation or the program surprises a user, the page says so.
TEST(HelpPage, ExplainsTheContourAndWhatTheNotationDoesUnexpectedly) {
    std::string page = std::regex_replace(helpPage(), std::regex("\\s+"), " ");
    for (const char* text :
         {"id=\"pitch-contour\"", "\"Show Pitch Contour\"", "--pitch-track",
          "written right after a bar does not hold the note before the bar: it is a silence",
          "<span class=\"n\">ree</span> is the note of <span class=\"n\">ri</span> but lasts "
          "twice as long",
          "The thaalam type stays as you chose it", "\"Auto (Click to Select Thaalam)\""}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
}

} // namespace
} // namespace melodra
