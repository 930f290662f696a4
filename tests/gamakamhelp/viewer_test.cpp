#include "melodra/gamakamhelp/quickcodes.h"
#include "melodra/gamakamhelp/viewer.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::gamakamhelp {
namespace {

TEST(ViewerPage, EachModeShowsItsFileAndCaption) {
    melodra::testing::FakeMessages messages;
    ViewerPage tips = loadViewerPage(kTipsMode, messages);
    EXPECT_EQ(tips.caption, "MELODRA - Gamakam - Tips");
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(tips.text.has_value());
    EXPECT_EQ(tips.text->rfind("GAMAKAM TIPS", 0), 0U);

    ViewerPage general = loadViewerPage(kGeneralMode, messages);
    EXPECT_EQ(general.caption, "MELODRA - Gamakam - Quick codes - General");
    EXPECT_EQ(general.text->rfind("[MELODRA QUICK CODES - GENERAL]", 0), 0U);

    ViewerPage ni2 = loadViewerPage(10, messages);
    EXPECT_EQ(ni2.caption, "MELODRA - Gamakam - Quick codes - Kaakali Nishaadham");
    EXPECT_EQ(ni2.text->rfind("[QUICK CODES - KAAKALI NISHAADHAM (Ni2)]", 0), 0U);
    EXPECT_EQ(ni2.text->find('~'), std::string::npos);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(ViewerPage, AMissingFileIsReportedAndChangesNoText) {
    auto here = std::filesystem::current_path();
    melodra::testing::TempFolder empty;
    std::filesystem::current_path(empty.root());
    melodra::testing::FakeMessages messages;
    ViewerPage ri1 = loadViewerPage(1, messages);
    ViewerPage tips = loadViewerPage(kTipsMode, messages);
    std::filesystem::current_path(here);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"File gmkcode2.txt not found",
                                                          "File gmktips.txt not found"}));
    EXPECT_FALSE(ri1.text.has_value());
    EXPECT_TRUE(ri1.caption.empty());
    EXPECT_FALSE(tips.text.has_value());
}

TEST(ViewerPage, AFifoIsRefusedWithoutWaitingAndChangesNoText) {
    auto here = std::filesystem::current_path();
    melodra::testing::TempFolder folder;
    std::filesystem::current_path(folder.root());
    ASSERT_EQ(::mkfifo(kTipsFile, 0600), 0);
    ASSERT_EQ(::mkfifo(kQuickCodesFile, 0600), 0);
    melodra::testing::FakeMessages messages;
    ViewerPage ri1 = loadViewerPage(1, messages);
    ViewerPage tips = loadViewerPage(kTipsMode, messages);
    std::filesystem::current_path(here);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{std::string(kQuickCodesFile) + " is not a regular file",
                                        std::string(kTipsFile) + " is not a regular file"}));
    EXPECT_FALSE(ri1.text.has_value());
    EXPECT_FALSE(tips.text.has_value());
}

TEST(CopyToEditWindow, ReplacesTheEditorsSelectionAndSelectsTheCopy) {
    struct Case {
        int start, length;
        std::string selected, text;
        int newStart, newLength;
    };
    // The editor starts with "sa ri pa". The first case replaces "ri " and selects the 6 new
    // characters from 3. The second has no selection and inserts before "pa". The third copies
    // nothing, so text and selection stay as they are.
    const std::vector<Case> cases = {
        {3, 3, "ga ma ", "sa ga ma pa", 3, 6},
        {6, 0, "(ga ma)", "sa ri (ga ma)pa", 6, 7},
        {0, 0, "", "sa ri pa", 0, 0},
    };
    for (const Case& c : cases) {
        melodra::testing::FakeEditor editor("sa ri pa");
        editor.select(c.start, c.length);
        copyToEditWindow(c.selected, editor);
        EXPECT_EQ(editor.content, c.text);
        EXPECT_EQ(editor.start, c.newStart);
        EXPECT_EQ(editor.length, c.newLength);
    }
}

} // namespace
} // namespace melodra::gamakamhelp
