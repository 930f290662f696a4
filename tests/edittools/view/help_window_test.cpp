#include "melodra/edittools/helptopics.h"
#include "melodra/practice/view/practicemenu.h"
#include "melodra/singalong/view/reportdialog.h"
#include "melodra/speedpractice/view/practicepart.h"
#include "melodra/talakeeper/view/talakeeperpart.h"
#include "melodra/workspace/view/menunames.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

namespace melodra::edittools::view {
namespace {

namespace menu = workspace::view::menu;

struct HelpWindowTest : WindowFixture {
    HelpWindowTest() { txtComp->setFocus(); }
    HelpWindow& help() { return tools->helpWindow(); }
    // The text at the top of the help page's visible part.
    QString firstVisibleText() {
        QTextBrowser* browser = help().browser();
        QTextCursor at = browser->cursorForPosition(QPoint(4, 4));
        at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return at.selectedText();
    }
    // The section F1 opens in the modal dialog that the entry opens, which is then closed.
    QString f1InTheDialogOf(const char* entry) {
        QString anchor;
        QTimer::singleShot(0, [this, &anchor] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            QApplication::setActiveWindow(dialog);
            QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog,
                            Qt::Key_F1);
            anchor = help().anchor();
            dialog->close();
        });
        trigger(entry);
        return anchor;
    }
};

// Every control, panel, dialog and menu of the window that has a help section of its own, and
// the section F1 opens there.
TEST(HelpTopics, EachControlPanelDialogAndMenuHasItsSection) {
    struct Case {
        const char* name;
        std::optional<int> topic;
    } const cases[] = {
        {"picPl0", 16},
        {"picPl2", 16},
        {"chkLoop", 16},
        {"chkHilite", 16},
        {"scrVol", 16},
        {"cmdAksh", 13},
        {"lblAksh", 13},
        {"txtTempo", 7},
        {"Label1", 7},
        {"cmdTone", 6},
        {"fraTone", 6},
        {"cmdAlternatives", 10},
        {"imgOpen", 2},
        {"imgSave", 2},
        {"imgNew", 2},
        {"cmdSwar3", 15},
        {"cmdSwar18", 15},
        {"cmdSymb0", 15},
        {"cmdSymb10", 15},
        {"imgDur1", 15},
        {"lblMelamStatus", 8},
        {"lblStatus", 14},
        {"fraSelect", 8},
        {"lstMelam", 8},
        {"lstRNames", 8},
        {"fraLessons", 3},
        {"fraFont", 9},
        {"fraContour", 17},
        {"lblWavName", 12},
        {"frmFind", 4},
        {"frmEcho", 9},
        {"frmSrAdj", 5},
        {"frmMdrtal", 21},
        {"frmManTal", 21},
        {"frmGamak", 11},
        {"mnuFile", 2},
        {"mnuLessons", 3},
        {"mnuEdit", 4},
        {"mnuSruthi", 5},
        {"mnuInstru", 6},
        {"mnuThaalam", 21},
        {"mnuSelectMelam", 8},
        {"mnuOptions", 9},
        {"mnuAlternatives", 10},
        {"mnuHelp", 11},
        {"mnuPractice", 23},
        {"dockTalaKeeper", 24},
        {"talaKeeperView", 24},
        {"mnuDroneTuning", 25},
        {"mnuKalam", 26},
        {"frmSpeedUp", 26},
        {"frmSingReport", 27},
        {"frmInputDevice", 27},
        // The editor and the window leave it to the current help topic number.
        {"txtComp", std::nullopt},
        {"frmParse", std::nullopt},
        {"centralArea", std::nullopt},
        {"cmdSwar", std::nullopt},
        {"picPlay", std::nullopt},
        {"mnuSruthiX", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helpTopicOf(c.name), c.topic) << c.name;
    }
}

TEST_F(HelpWindowTest, F1OpensTheFocusedControlsSectionInTheProgramsOwnWindow) {
    struct Case {
        QWidget* control;
        const char* anchor;
    } const cases[] = {
        {window->controls().chkLoop, "topic-16"},  {window->controls().txtTempo, "topic-7"},
        {window->controls().cmdAksh, "topic-13"},  {window->controls().cmdSwar[5], "topic-15"},
        {window->controls().picPl[0], "topic-16"}, {window->controls().scrVol, "topic-16"},
    };
    for (const Case& c : cases) {
        c.control->setEnabled(true);
        c.control->setFocusPolicy(Qt::StrongFocus);
        QApplication::setActiveWindow(window.get());
        c.control->setFocus();
        QTest::keyClick(c.control, Qt::Key_F1);
        ASSERT_TRUE(help().isVisible()) << c.anchor;
        EXPECT_EQ(help().windowTitle(), QStringLiteral("Melodra Help"));
        EXPECT_EQ(help().anchor(), QLatin1String(c.anchor));
    }
    EXPECT_TRUE(messages->entries.empty());
    EXPECT_TRUE(opened.empty()) << "no web browser is needed";
}

// Focus on a control with a section makes it the current topic: F1 in the editor, to which Show
// Play Blk and Note Count hand the focus back, then opens it.
TEST_F(HelpWindowTest, TheLastControlTouchedChoosesTheEditorsTopic) {
    tools->setHelpTopic(15);
    window->controls().chkHilite->setFocus();
    txtComp->setFocus();
    QTest::keyClick(txtComp, Qt::Key_F1);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-16"));

    QMenu* sruthi = window->findChild<QMenu*>(QString::fromLatin1(menu::kSruthi));
    sruthi->actions().first()->trigger();
    QApplication::setActiveWindow(window.get());
    txtComp->setFocus();
    QTest::keyClick(txtComp, Qt::Key_F1);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-5"));
}

// The Practice menu and its Kalam submenu are made after the help is wired; their choices set
// the editor's topic all the same.
TEST_F(HelpWindowTest, APracticeChoiceChoosesTheEditorsTopic) {
    practice::view::practiceMenu(*window);
    speedpractice::view::attachSpeedPractice(*window);
    struct Case {
        const char* entry;
        const char* anchor;
    } const cases[] = {
        {"mnuKalam2", "topic-26"},
        {"mnuSruthiItem3", "topic-5"},
        {"mnuCountIn", "topic-26"},
    };
    for (const Case& c : cases) {
        trigger(c.entry);
        QApplication::setActiveWindow(window.get());
        txtComp->setFocus();
        QTest::keyClick(txtComp, Qt::Key_F1);
        EXPECT_EQ(help().anchor(), QLatin1String(c.anchor)) << c.entry;
    }
}

TEST_F(HelpWindowTest, F1InsideAModalDialogOpensTheDialogsSection) {
    setEditor("sa ri ga", 0, 0);
    EXPECT_EQ(f1InTheDialogOf(menu::kFind), QStringLiteral("topic-4"));
}

TEST_F(HelpWindowTest, F1InAnOpenMenuOpensTheMenusSection) {
    QMenu* sruthi = window->findChild<QMenu*>(QString::fromLatin1(menu::kSruthi));
    sruthi->popup(QPoint(10, 10));
    QTest::keyClick(sruthi, Qt::Key_F1);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-5"));
    sruthi->close();
}

// The tala keeper's dock, the sing-along's report window, the speed-up questions and the
// Practice menu itself, as the practice parts make them.
TEST_F(HelpWindowTest, F1InThePracticeViewsOpensTheirSections) {
    QMenu* practice = practice::view::practiceMenu(*window);
    talakeeper::view::attachTalaKeeper(*window);
    speedpractice::view::attachSpeedPractice(*window);

    trigger("mnuTalaKeeper");
    auto* keeper = window->findChild<QWidget*>(QStringLiteral("talaKeeperView"));
    ASSERT_TRUE(keeper->isVisible());
    keeper->setFocusPolicy(Qt::StrongFocus);
    keeper->setFocus();
    QTest::keyClick(keeper, Qt::Key_F1);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-24"));

    singalong::view::ReportDialog report(window.get());
    report.show();
    QApplication::setActiveWindow(&report);
    auto* notes = report.findChild<QWidget*>(QStringLiteral("lstSingNotes"));
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_F1);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-27"));
    report.close();

    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(f1InTheDialogOf("mnuSpeedUp"), QStringLiteral("topic-26"));
    EXPECT_FALSE(action("mnuSpeedUp")->isChecked()) << "a closed question leaves it off";

    practice->popup(QPoint(10, 10));
    QTest::keyClick(practice, Qt::Key_F1);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-23"));
    practice->close();
    EXPECT_TRUE(messages->entries.empty());
}

TEST_F(HelpWindowTest, TheSectionIsScrolledToTheTopAndTheMenuOpensThePagesTop) {
    tools->setHelpTopic(8);
    QTest::keyClick(txtComp, Qt::Key_F1);
    EXPECT_TRUE(firstVisibleText().startsWith(QStringLiteral("Select Melam")))
        << firstVisibleText().toStdString();
    trigger(menu::kMelodraHelp);
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-0"));
    EXPECT_TRUE(firstVisibleText().startsWith(QStringLiteral("Melodra Help")))
        << firstVisibleText().toStdString();
}

TEST_F(HelpWindowTest, KeepsItsPlaceAndSizeAndGoesBackAndForward) {
    tools->setHelpTopic(8);
    QTest::keyClick(txtComp, Qt::Key_F1);
    help().setGeometry(70, 60, 500, 420);
    help().close();
    tools->setHelpTopic(21);
    QTest::keyClick(txtComp, Qt::Key_F1);
    EXPECT_EQ(help().geometry(), QRect(70, 60, 500, 420));
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-21"));

    auto* back = help().findChild<QToolButton*>(QStringLiteral("cmdHelpBack"));
    auto* forward = help().findChild<QToolButton*>(QStringLiteral("cmdHelpForward"));
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-8"));
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(help().anchor(), QStringLiteral("topic-21"));
}

TEST_F(HelpWindowTest, FindSelectsEachPlaceAndWrapsAround) {
    QTest::keyClick(txtComp, Qt::Key_F1);
    auto* box = help().findChild<QLineEdit*>(QStringLiteral("txtHelpFind"));
    QApplication::setActiveWindow(&help());
    QTest::keyClick(help().browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("melakarta"));
    QTest::keyClick(box, Qt::Key_Return);
    QTextCursor first = help().browser()->textCursor();
    EXPECT_EQ(first.selectedText().toLower(), QStringLiteral("melakarta"));
    int places = 1;
    while (help().findNext() && help().browser()->textCursor().position() != first.position()) {
        ++places;
        ASSERT_LT(places, 100);
    }
    EXPECT_GT(places, 1);
    box->setText(QStringLiteral("no such words on the page"));
    EXPECT_FALSE(help().findNext());
    EXPECT_EQ(help().findChild<QLabel*>(QStringLiteral("lblHelpFind"))->text(),
              QStringLiteral("Not found"));
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        for (int topic : {16, 23, 24, 27}) {
            tools->setHelpTopic(topic);
            QTest::keyClick(txtComp, Qt::Key_F1);
            help().resize(760, 560);
            help().grab().save(QString::fromLocal8Bit(shots) +
                               QStringLiteral("/help-window-%1.png").arg(topic));
        }
    }
}

TEST_F(HelpWindowTest, OpenInBrowserHandsTheSectionShownToTheDesktop) {
    melodra::testing::TempFolder folder;
    QFile page(QString::fromStdString(folder.path("melodra7.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h2 id=\"topic-21\">Thaalam</h2></body></html>");
    page.close();
    workspace::view::StartOptions options;
    options.appFolder = folder.folderPath();
    window->start(options);
    messages->entries.clear();

    tools->setHelpTopic(21);
    trigger("keyHelp");
    help().findChild<QToolButton*>(QStringLiteral("cmdHelpBrowser"))->click();
    ASSERT_EQ(opened.size(), 1U);
    ASSERT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].fileName(), QStringLiteral("topic-21.html"));
    QFile redirect(opened[0].toLocalFile());
    ASSERT_TRUE(redirect.open(QIODevice::ReadOnly));
    QUrl section = QUrl::fromLocalFile(page.fileName());
    section.setFragment(QStringLiteral("topic-21"));
    QByteArray contents = redirect.readAll();
    EXPECT_TRUE(contents.contains("url=" + section.toEncoded() + "\"")) << contents.toStdString();
    EXPECT_TRUE(messages->entries.empty());
}

TEST_F(HelpWindowTest, AMissingPageIsReported) {
    melodra::testing::TempFolder folder;
    workspace::view::StartOptions options;
    options.appFolder = folder.folderPath();
    window->start(options);
    messages->entries.clear();
    trigger("keyHelp");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"File melodra7.html not found"});
    EXPECT_FALSE(help().isVisible());
}

} // namespace
} // namespace melodra::edittools::view
