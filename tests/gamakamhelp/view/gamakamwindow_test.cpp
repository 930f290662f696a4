#include "melodra/gamakamhelp/quickcodes.h"
#include "melodra/gamakamhelp/view/gamakamwindow.h"
#include "melodra/gamakamhelp/viewer.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/fake_editor.h"
#include "support/fake_find_prompt.h"
#include "support/fake_messages.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace melodra::gamakamhelp::view {
namespace {

class GamakamWindowTest : public ::testing::Test {
  protected:
    std::string shownText() const {
        // Latin-1 gives one byte for each character; the lines are joined by a bare LF here.
        return viewer.textBox()->toPlainText().toLatin1().toStdString();
    }
    // Selects the first occurrence of text in the viewer.
    void selectInViewer(const QString& text) {
        QTextCursor cursor = viewer.textBox()->document()->find(text);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_FALSE(cursor.isNull()) << text.toStdString();
        viewer.textBox()->setTextCursor(cursor);
    }

    // The selection of the viewer as CR LF positions.
    std::pair<int, int> viewerSelection() const {
        QTextCursor cursor = viewer.textBox()->textCursor();
        QString before = viewer.textBox()->toPlainText().left(cursor.selectionStart());
        // Qt counts a line end as one position, so one is added for every line break before the
        // selection. Position 10 with two breaks before it becomes 12. The length needs no such
        // step, as selectedText() already has CR LF.
        int start = static_cast<int>(cursor.selectionStart() + before.count(QLatin1Char('\n')));
        return {start, static_cast<int>(viewer.selectedText().size())};
    }

    // The viewer is declared last because it is built from the members above it, and so it is also
    // destroyed before them.
    melodra::testing::FakeMessages messages;
    melodra::testing::FakeEditor editor;
    melodra::testing::FakeFindPrompt prompt;
    edittools::FindSettings findSettings;
    QWidget other;
    GamakamWindow viewer{messages, editor, &other, findSettings, &prompt};
};

// Switching away and back (a Find dialog closing is one such switch) keeps the page, its
// selection and its scroll position; a page whose file changed on disk is read again.
TEST_F(GamakamWindowTest, ThePageIsReadAgainOnlyWhenItsFileChanged) {
    auto here = std::filesystem::current_path();
    melodra::testing::TempFolder folder;
    std::filesystem::copy_file(here / kTipsFile, folder / kTipsFile);
    std::filesystem::current_path(folder.root());
    viewer.resize(500, 200);
    viewer.showPage(kTipsMode);
    viewer.reload();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("MELODRA - Gamakam - Tips"));
    std::string tips = shownText();
    prompt.typed = {"spuritam"};
    viewer.find();
    ASSERT_EQ(viewer.selectedText(), "SPURITAM");
    QScrollBar* scroll = viewer.textBox()->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    int scrolled = scroll->value();
    std::pair<int, int> selected = viewerSelection();

    struct Switch {
        const char* what;
        bool changeFile;
    } const switches[] = {{"away and back", false}, {"again", false}, {"file changed", true}};
    for (const Switch& s : switches) {
        other.show();
        QApplication::setActiveWindow(&other);
        if (s.changeFile) {
            std::ofstream(kTipsFile, std::ios::app) << "\r\nA line added.\r\n";
        }
        QApplication::setActiveWindow(&viewer);
        ASSERT_TRUE(viewer.isActiveWindow()) << s.what;
        if (s.changeFile) {
            EXPECT_EQ(shownText(), tips + "\nA line added.\n") << s.what;
            EXPECT_FALSE(viewer.textBox()->textCursor().hasSelection()) << s.what;
        } else {
            EXPECT_EQ(shownText(), tips) << s.what;
            EXPECT_EQ(viewerSelection(), selected) << s.what;
            EXPECT_EQ(viewer.selectedText(), "SPURITAM") << s.what;
            EXPECT_EQ(scroll->value(), scrolled) << s.what;
        }
    }
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        viewer.find();
        viewer.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/gamakam-find.png"));
    }
    std::filesystem::current_path(here);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(GamakamWindowTest, AnotherPageOfTheSameFileIsRead) {
    viewer.showPage(kGeneralMode);
    viewer.reload();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("MELODRA - Gamakam - Quick codes - General"));
    EXPECT_EQ(shownText().rfind("[MELODRA QUICK CODES - GENERAL]", 0), 0U);
    viewer.showPage(10);
    viewer.reload();
    EXPECT_EQ(shownText().rfind("[QUICK CODES - KAAKALI NISHAADHAM (Ni2)]", 0), 0U);
}

TEST_F(GamakamWindowTest, Ni2ShowsTheKaakaliNishaadhamPage) {
    viewer.showPage(10);
    viewer.reload();
    EXPECT_EQ(viewer.windowTitle(),
              QStringLiteral("MELODRA - Gamakam - Quick codes - Kaakali Nishaadham"));
    EXPECT_EQ(shownText().rfind("[QUICK CODES - KAAKALI NISHAADHAM (Ni2)]", 0), 0U);
}

TEST_F(GamakamWindowTest, AMissingQuickCodesFileIsReportedAndTheTextStays) {
    viewer.showPage(kTipsMode);
    viewer.reload();
    std::string tips = shownText();
    auto here = std::filesystem::current_path();
    melodra::testing::TempFolder empty;
    std::filesystem::current_path(empty.root());
    messages.entries.clear();
    viewer.showPage(4);
    viewer.reload();
    std::filesystem::current_path(here);
    EXPECT_EQ(messages.texts().back(), "File gmkcode2.txt not found");
    EXPECT_EQ(shownText(), tips);
}

TEST_F(GamakamWindowTest, ToEditWindowReplacesTheEditorsSelection) {
    editor.content = "sa ri pa";
    // Selects "ri " with its space, which is why the copied text stands directly before "pa". The
    // copy has 15 characters and is left selected.
    editor.select(3, 3);
    viewer.showPage(kGeneralMode);
    viewer.reload();
    selectInViewer(QStringLiteral("((ga ma ga ma))"));
    viewer.findChild<QAction*>(QStringLiteral("mnuGamakEditWindow"))->trigger();
    EXPECT_EQ(editor.content, "sa ((ga ma ga ma))pa");
    EXPECT_EQ(editor.start, 3);
    EXPECT_EQ(editor.length, 15);
}

TEST_F(GamakamWindowTest, ASelectionOverLinesCopiesWithWindowsLineEnds) {
    viewer.showPage(10);
    viewer.reload();
    QTextCursor cursor = viewer.textBox()->document()->find(QStringLiteral("da ni Sa , -"));
    // Moving down with the anchor kept stretches the selection into the next line, so that it
    // contains a line end.
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    viewer.textBox()->setTextCursor(cursor);
    EXPECT_NE(viewer.selectedText().find("\r\n"), std::string::npos);
    viewer.findChild<QAction*>(QStringLiteral("mnuGamakClipboard"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toLatin1().toStdString(), viewer.selectedText());
}

TEST_F(GamakamWindowTest, TypingChangesNothing) {
    viewer.showPage(kGeneralMode);
    viewer.reload();
    std::string before = shownText();
    viewer.textBox()->setFocus();
    QTest::keyClicks(viewer.textBox(), QStringLiteral("sa ri ga"));
    // Backspace and Return are tried as well as letters, since they would change the text without
    // typing a character.
    QTest::keyClick(viewer.textBox(), Qt::Key_Backspace);
    QTest::keyClick(viewer.textBox(), Qt::Key_Return);
    EXPECT_EQ(shownText(), before);
}

TEST_F(GamakamWindowTest, FindSearchesThePageFromItsStartAndFindNextGoesOn) {
    viewer.showPage(kGeneralMode);
    viewer.reload();
    std::string page = shownText();
    // Typed in capitals while the page has small letters, so the match also shows that case is
    // ignored with the default settings.
    prompt.typed = {"GA MA GA MA"};
    viewer.findChild<QAction*>(QStringLiteral("mnuGamakFind"))->trigger();
    EXPECT_EQ(viewer.selectedText(), "ga ma ga ma");
    std::pair<int, int> first = viewerSelection();

    viewer.findChild<QAction*>(QStringLiteral("mnuGamakFindNext"))->trigger();
    EXPECT_EQ(viewer.selectedText(), "ga ma ga ma");
    // The second match has to lie further down the page, and the prompt count shows that Find Next
    // reused the text without asking again.
    EXPECT_GT(viewerSelection().first, first.first);
    EXPECT_EQ(prompt.openings, 1);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(GamakamWindowTest, FindReportsATextThatIsNotThereAndFindNextStaysQuiet) {
    viewer.showPage(kGeneralMode);
    viewer.reload();
    prompt.typed = {"no such phrase"};
    viewer.find();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Search string not found"});
    EXPECT_EQ(messages.entries[0].title, std::nullopt);
    // After the failed search Find Next adds no second message.
    viewer.findNext();
    EXPECT_EQ(messages.entries.size(), 1U);
}

TEST_F(GamakamWindowTest, FindSharesTheEditorsSearchText) {
    // The viewer holds no text of its own: it works on the settings object that was passed in.
    // Find Next without an earlier Find opens the prompt once, and the search then uses "Kampitam"
    // from these settings.
    findSettings.findText = "Kampitam";
    viewer.showPage(kGeneralMode);
    viewer.reload();
    viewer.findNext();
    EXPECT_EQ(prompt.openings, 1);
    EXPECT_EQ(viewer.selectedText(), "Kampitam");
}

TEST_F(GamakamWindowTest, ExitHidesTheViewer) {
    viewer.showPage(kTipsMode);
    ASSERT_TRUE(viewer.isVisible());
    viewer.findChild<QAction*>(QStringLiteral("mnuGamakExit"))->trigger();
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(GamakamWindowTest, FirstShownItReachesDownTo1000TwipsAboveTheScreensBottom) {
    viewer.move(40, 90);
    viewer.showPage(kTipsMode);
    int screenHeight = viewer.screen()->geometry().height();
    QRect outer = viewer.frameGeometry();
    EXPECT_EQ(outer.top(), 90);
    // Worked out in twips, 15 to a pixel, with 7 added to round to the nearest pixel. On a screen
    // 800 pixels high, 12000 - 1000 - 1350 leaves 9650 twips, which gives 643 pixels.
    EXPECT_EQ(outer.height(), (screenHeight * 15 - 1000 - 90 * 15 + 7) / 15);
    // The height is worked out only for the first showing; a size set afterwards survives the next
    // showPage().
    viewer.resize(viewer.width(), 300);
    viewer.showPage(1);
    EXPECT_EQ(viewer.height(), 300);
}

TEST_F(GamakamWindowTest, TheTextBoxFillsTheWindow) {
    viewer.showPage(kTipsMode);
    viewer.resize(700, 500);
    QRect box = viewer.textBox()->geometry();
    EXPECT_EQ(box.topLeft(), QPoint(0, 0));
    // The box stays 7 pixels short of the window's width and 2 short of the central widget's
    // height.
    EXPECT_EQ(box.width(), 700 - 7);
    EXPECT_EQ(box.height(), viewer.centralWidget()->height() - 2);
    // Saves a picture of page 3 when a folder is named; its success is not checked.
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        viewer.showPage(3);
        viewer.reload();
        viewer.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/content-gamak.png"));
    }
}

TEST(GamakamViewerWiring, TheHelpMenuEntriesOpenTheirPages) {
    melodra::testing::FakeMessages messages;
    workspace::view::MainWindow window(&messages);
    edittools::FindSettings findSettings;
    attachGamakamViewer(window, findSettings);
    // The action's name ends in the page's mode number, here 10.
    QAction* ni2 = window.findChild<QAction*>(
        QString::fromLatin1(workspace::view::menu::kQuickCodePrefix) + QStringLiteral("10"));
    ASSERT_TRUE(ni2->isEnabled());
    ni2->trigger();
    auto* viewer = window.findChild<GamakamWindow*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->viewerMode(), 10);
    window.findChild<QAction*>(QString::fromLatin1(workspace::view::menu::kTips))->trigger();
    // The second menu entry has to switch the existing viewer to its page, not open another
    // window.
    EXPECT_EQ(window.findChildren<GamakamWindow*>().size(), 1);
    EXPECT_EQ(viewer->viewerMode(), kTipsMode);
}

} // namespace
} // namespace melodra::gamakamhelp::view
