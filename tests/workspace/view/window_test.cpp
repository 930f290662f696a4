#include "melodra/workspace/view/plaintexteditor.h"
#include "melodra/workspace/view/twips.h"
#include "window_fixture.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace melodra::workspace::view::testing {
namespace {

// The wrapper counts a line break as two characters, CR and LF, while the widget holds it as one.
// The text is 18 long with two breaks, so the widget holds 16, and position 7, the g of the second
// line, is position 6 in the widget.
TEST(PlainTextEditor, CountsPositionsOverCrLfAndKeepsLatin1) {
    QPlainTextEdit widget;
    PlainTextEditor editor(&widget);
    const std::string text = "sa ri\r\nga\xe9 ma\r\n\xa0pa";
    editor.setText(text);
    EXPECT_EQ(widget.toPlainText().size(), static_cast<qsizetype>(text.size() - 2));
    // QPlainTextEdit::toPlainText() turns a no-break space into an ordinary one, so getting \xa0
    // back shows that the wrapper doesn't lose it that way.
    EXPECT_EQ(editor.text(), text);

    // Covers selections that take in a whole line break, an empty one just before a break, the
    // whole text, and one that runs past the end: from 16 only two characters are left, so a
    // length of 5 gives "pa".
    struct {
        int start, length;
        std::string selected;
    } const cases[] = {{0, 2, "sa"},      {3, 4, "ri\r\n"}, {7, 3, "ga\xe9"}, {11, 4, "ma\r\n"},
                       {15, 3, "\xa0pa"}, {5, 0, ""},       {0, 18, text},    {16, 5, "pa"}};
    for (const auto& c : cases) {
        editor.select(c.start, c.length);
        EXPECT_EQ(editor.selectedText(), c.selected) << c.start << "," << c.length;
        EXPECT_EQ(editor.selectionStart(), std::min(c.start, 18));
    }
}

// Qt takes the colours of a widget in an inactive window from another palette group. Both groups
// must agree, or a selection could change its look or fade when another window comes to the front.
TEST(PlainTextEditor, TheSelectionLooksTheSameWithoutTheFocus) {
    QPlainTextEdit widget;
    PlainTextEditor editor(&widget);
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        EXPECT_EQ(widget.palette().color(QPalette::Inactive, role),
                  widget.palette().color(QPalette::Active, role));
    }
}

using MainWindowTest = WindowTest;

// The box corrects its own text as soon as it changes: numbers above 100 become 100, and zero,
// nothing or letters become 1.
TEST_F(MainWindowTest, TheTempoBoxHoldsItsLimitsAndMarksTheDocument) {
    MainWindow& w = run();
    struct {
        const char* typed;
        const char* shown;
    } const cases[] = {{"150", "100"}, {"", "1"}, {"0", "1"}, {"abc", "1"}, {"64", "64"}};
    for (const auto& c : cases) {
        // Cleared in each pass, so that the check below sees the mark made by this entry and not
        // by an earlier one.
        w.workspace().document.docModified = false;
        w.controls().txtTempo->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.controls().txtTempo->text().toStdString(), c.shown) << c.typed;
        EXPECT_TRUE(w.workspace().document.docModified);
    }
    // Uses the tempo left by the last case: 0.64 * 4 * 11025 = 28224 samples. Another case added
    // at the end would change this number.
    EXPECT_FLOAT_EQ(w.workspace().thaalam.samplesPerAksharam, 0.64F * 4 * 11025);
}

// Whoever changes the instrument, the drone or the echo, the status line shows it at once.
TEST_F(MainWindowTest, TheStatusLineFollowsTheWorkspace) {
    MainWindow& w = run();
    Workspace& run = w.workspace();
    const std::function<void()> changes[] = {
        [&run] { run.setInstrument(run.instru == 0 ? 3 : 0); },
        [&run] { run.setDroneVolume(run.srstr == 2 ? 7 : 2); },
        [&run] {
            run.echo.echoCount = run.echo.echoCount == 0 ? 4 : 0;
            run.announce(Change::Echo);
        },
    };
    for (const auto& change : changes) {
        QString before = w.controls().lblStatus->text();
        change();
        EXPECT_NE(w.controls().lblStatus->text(), before);
    }
}

TEST_F(MainWindowTest, TypingMarksTheDocumentChanged) {
    MainWindow& w = run();
    // Filling the controls during the start must not count as a change, or an untouched window
    // would ask to save.
    EXPECT_FALSE(w.workspace().document.docModified);
    w.controls().txtComp->insertPlainText(QStringLiteral("sa"));
    EXPECT_TRUE(w.workspace().document.docModified);
}

TEST_F(MainWindowTest, TheResizeRuleKeepsEditorAndStatusLineInPlace) {
    MainWindow& w = run();
    // A panel docked below the editor takes its height from the editor, not from the status
    // line.
    for (int below : {0, 3000}) {
        w.reserveBelowEditor(below);
        for (QSize size : {QSize(1150, 740), QSize(800, 500), QSize(1400, 900)}) {
            w.resize(size);
            const Controls& c = w.controls();
            QRect editor = twipsRect(c.txtComp);
            QRect status = twipsRect(c.lblStatus);
            int innerWidth = toTwips(w.centralArea()->width());
            int innerHeight = toTwips(w.centralArea()->height());
            QRect heading = twipsRect(c.enterLabel);
            EXPECT_EQ(editor.top(), heading.top() + heading.height());
            EXPECT_NEAR(editor.width(), innerWidth - 450, 15);
            EXPECT_NEAR(status.top(), editor.top() + editor.height() + below, 15);
            EXPECT_NEAR(innerHeight - status.top() - status.height(), 300, 15);
            EXPECT_EQ(twipsRect(c.statusHeading).top(), status.top());
            EXPECT_EQ(twipsRect(c.lblMelamStatus).top(), status.top());
            EXPECT_NEAR(twipsRect(c.scrVol).left(), editor.left() + editor.width() + 120, 15);
            EXPECT_NEAR(twipsRect(c.lblVol).left(), twipsRect(c.scrVol).left() - 90, 15);
        }
    }
}

TEST_F(MainWindowTest, TheNoteCountButtonCountsAndChecksBrackets) {
    MainWindow& w = run();
    const Controls& c = w.controls();
    // Holds five notes and one closing bracket too many. The bracket doesn't disturb the count,
    // but it brings up the message.
    w.editor().setText("sa ri (ga ma)) pa");
    c.cmdAksh->click();
    EXPECT_EQ(c.lblAksh->text().toStdString(), " 5");
    ASSERT_EQ(messages->entries.size(), 1U);
    EXPECT_EQ(messages->entries[0].title, "Melodra - Brackets check");
    EXPECT_TRUE(messages->entries[0].text.starts_with("Right Bracket ')' excess by  1"));

    w.editor().setText("saa ri\r\nga");
    // With a selection only that part is counted. The long "saa" counts as 2, and the notes
    // outside the selection add nothing.
    w.editor().select(0, 3);
    c.cmdAksh->click();
    EXPECT_EQ(c.lblAksh->text().toStdString(), " 2");
    // A key pressed in the editor clears the count.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(c.txtComp, &key);
    EXPECT_EQ(c.lblAksh->text(), QString());

    w.editor().setText("");
    c.cmdAksh->click();
    // Still the one message from the first count, so neither the selection nor the empty text
    // raised another.
    EXPECT_EQ(messages->entries.size(), 1U);
}

// Sends a move with no button held. Qt delivers such a move only to a widget that has mouse
// tracking on, so these tests also depend on the window having switched it on.
void hover(QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Sends the press and the release as a pair, for pictures and labels, which have no click() of
// their own as buttons do.
void click(QWidget* widget) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

TEST_F(MainWindowTest, ToolbarToolTips) {
    MainWindow& w = run();
    const Controls& c = w.controls();
    hover(c.imgNew);
    EXPECT_TRUE(c.lblToolTip->isVisible());
    EXPECT_EQ(c.lblToolTip->text().toStdString(), " New File ");
    // The mouse events of a text editor arrive at its viewport, not at the editor widget itself,
    // so leaving the toolbar has to be noticed there.
    hover(c.txtComp->viewport());
    EXPECT_FALSE(c.lblToolTip->isVisible());
    hover(c.imgSave); // nothing to save yet
    EXPECT_FALSE(c.lblToolTip->isVisible());
    w.editor().setText("sa");
    hover(c.imgSave);
    EXPECT_EQ(c.lblToolTip->text().toStdString(), " Save File ");
    hover(c.imgOpen);
    EXPECT_EQ(c.lblToolTip->text().toStdString(), " Open File ");
    hover(w.centralArea());
    EXPECT_FALSE(c.lblToolTip->isVisible());

    // A click hides the tip; the next move over a picture only clears that, the one after shows.
    messages->answers = {melodra::Answer::No};
    hover(c.imgNew);
    // The text "sa" is unsaved, so New asks first, and the scripted No lets it go on without
    // saving.
    click(c.imgNew);
    EXPECT_FALSE(c.lblToolTip->isVisible());
    EXPECT_EQ(caption(), "Melodra - Untitled");
    hover(c.imgNew);
    EXPECT_FALSE(c.lblToolTip->isVisible());
    hover(c.imgNew);
    EXPECT_TRUE(c.lblToolTip->isVisible());
}

TEST_F(MainWindowTest, TheSavePictureShowsWhetherTheDocumentIsSaved) {
    // The two pictures are plain colours, so one pixel tells which of them is shown. They must be
    // in the program folder before run(), which needs them for the first check.
    QImage saved(20, 20, QImage::Format_RGB32);
    saved.fill(Qt::green);
    saved.save(QString::fromStdString(folder.path("FSaved.bmp")));
    QImage changed(20, 20, QImage::Format_RGB32);
    changed.fill(Qt::red);
    changed.save(QString::fromStdString(folder.path("FSave.bmp")));
    MainWindow& w = run();
    // Reads the picture afresh at each call, because the window swaps it when the document
    // changes.
    auto shown = [&w] { return w.controls().imgSave->pixmap().toImage().pixelColor(5, 5); };
    EXPECT_EQ(shown(), QColor(Qt::green));
    w.editor().setText("sa");
    EXPECT_EQ(shown(), QColor(Qt::red));
    // The document has no file yet, so Save has to ask for a name, and the answer must be ready
    // beforehand.
    chooser.chooseNext(folder.path("a.mdr"));
    trigger(menu::kSave);
    EXPECT_EQ(shown(), QColor(Qt::green));
}

TEST_F(MainWindowTest, TheVeenaToneFrame) {
    MainWindow& w = run();
    const Controls& c = w.controls();
    EXPECT_TRUE(c.fraTone->isHidden());
    c.cmdTone->click();
    EXPECT_FALSE(c.fraTone->isHidden());
    // Choosing a tone does three things at once: it stores the index in the workspace, puts its
    // name on the label and closes the frame.
    c.optTone[2]->click();
    EXPECT_EQ(w.workspace().veenaTone, 2);
    EXPECT_EQ(c.lblTone->text().toStdString(), "Bass+");
    EXPECT_TRUE(c.fraTone->isHidden());
}

TEST_F(MainWindowTest, ClosingIsRefusedWhileMusicPlays) {
    MainWindow& w = run();
    w.editor().setText("sa ri");
    bool playing = true;
    w.hooks().musicPlaying = [&playing] { return playing; };
    messages->answers = {melodra::Answer::No};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Stop the music before quitting the program using the top "
                                       "right 'X' "});
    playing = false;
    messages->answers = {melodra::Answer::Cancel};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messages->entries.back().title, "MELODRA-*Untitled*");
    messages->answers = {melodra::Answer::No};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(settingsFile().empty());
}

TEST_F(MainWindowTest, FileMenuCommandsWorkOnTheDocument) {
    MainWindow& w = run();
    std::string path = folder.path("song.mdr");
    w.editor().setText("sa ri ga");
    chooser.chooseNext(path);
    trigger(menu::kSaveAs);
    EXPECT_EQ(caption(), "Melodra - " + path);
    EXPECT_EQ(entry("mnuRecent0")->text().toStdString(), "&1. " + path);
    EXPECT_TRUE(entry("mnuRecent0")->isVisible());

    trigger(menu::kNew);
    EXPECT_EQ(caption(), "Melodra - Untitled");
    EXPECT_EQ(w.editor().text(), "");
    // New emptied the editor, so the text that returns can only have come from the saved file.
    entry("mnuRecent0")->trigger();
    EXPECT_EQ(w.editor().text(), "sa ri ga");

    w.editor().setText("pa");
    trigger(menu::kSave);
    // Skips the 41 characters of header before the notation. Saving adds a line break that the
    // editor's text doesn't have.
    EXPECT_EQ(readBytes(path).substr(41), "pa\r\n");
    EXPECT_FALSE(w.workspace().document.docModified);

    // A recent entry whose file has gone is reported and taken off the menu. It was the only one,
    // so the first slot becomes hidden.
    std::filesystem::remove(path);
    trigger(menu::kNew);
    entry("mnuRecent0")->trigger();
    EXPECT_EQ(messages->texts().back(), "File " + path + " not found");
    EXPECT_FALSE(entry("mnuRecent0")->isVisible());
}

TEST_F(MainWindowTest, ARecentPathWithAnAmpersandShowsIt) {
    std::string path = folder.path("a&b.mdr");
    writeBytes(path, "999999 0 0221022 032 04 04 04 \"\" sa\r\n");
    run("\"" + path + "\"");
    // A menu reads a single ampersand as the mark of a shortcut letter, so one in a path must be
    // doubled to be seen. The single one before the 1 is meant as such a mark.
    EXPECT_EQ(entry("mnuRecent0")->text().toStdString(), "&1. " + folder.path("a&&b.mdr"));
}

TEST_F(MainWindowTest, WindowKeysReachTheirCommands) {
    MainWindow& w = run();
    // One row for each window key: the action's name, its shortcuts in the expected order, and the
    // signal it should send. Help has no signal to check here and is covered by the test above.
    struct {
        const char* action;
        QList<QKeySequence> keys;
        void (MainWindow::*signal)();
    } const cases[] = {
        {"keyPlay",
         {QKeySequence(Qt::Key_F12), QKeySequence(Qt::ALT | Qt::Key_P)},
         &MainWindow::playKeyPressed},
        {"keyPause", {QKeySequence(Qt::ALT | Qt::Key_U)}, &MainWindow::pauseKeyPressed},
        {"keyStop",
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_S)},
         &MainWindow::stopKeyPressed},
        {"keyHelp", {QKeySequence(Qt::Key_F1)}, nullptr},
    };
    for (const auto& c : cases) {
        QAction* key = w.findChild<QAction*>(QString::fromLatin1(c.action));
        // Stops the test here, because the next lines use the pointer.
        ASSERT_NE(key, nullptr) << c.action;
        EXPECT_EQ(key->shortcuts(), c.keys) << c.action;
        if (c.signal != nullptr) {
            int emitted = 0;
            // The lambda refers to a counter that lasts for this pass only. Each row has a
            // different signal, so later rows don't call it again.
            QObject::connect(&w, c.signal, &w, [&emitted] { ++emitted; });
            key->trigger();
            EXPECT_EQ(emitted, 1) << c.action;
        }
    }
}

// The window only sends a signal; what is shown in answer is left to whoever is connected to it.
TEST_F(MainWindowTest, AClickOnTheMelamStatusAsksForTheMelamList) {
    MainWindow& w = run();
    int asked = 0;
    QObject::connect(&w, &MainWindow::melamStatusClicked, &w, [&asked] { ++asked; });
    click(w.controls().lblMelamStatus);
    EXPECT_EQ(asked, 1);
}

// Calls the two switches directly, so no music is needed. Options has to stay usable during play,
// while the menus that could change the piece are locked.
TEST_F(MainWindowTest, PlayingDisablesTheTempoBoxAndMenus) {
    MainWindow& w = run();
    w.disablectrls();
    EXPECT_FALSE(w.controls().txtTempo->isEnabled());
    for (const char* name : {menu::kFile, menu::kLessons, menu::kEdit, menu::kSruthi,
                             menu::kInstrument, menu::kThaalam, menu::kSelectMelam}) {
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(entry(menu::kOptions)->isEnabled());
    w.enablectrls();
    EXPECT_TRUE(entry(menu::kFile)->isEnabled());
    EXPECT_TRUE(w.controls().txtTempo->isEnabled());
}

} // namespace
} // namespace melodra::workspace::view::testing
