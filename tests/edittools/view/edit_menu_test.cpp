#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace melodra::edittools::view {
namespace {

using EditMenu = WindowFixture;

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

// Actions are looked up by object name, so renaming one breaks this list. The alternatives menu
// has to exist but stay hidden in a window that has just been opened.
TEST_F(EditMenu, EveryEntryIsWiredAndEnabled) {
    for (const char* name :
         {"mnuUndo", "mnuCopy", "mnuCopyAll", "mnuCut", "mnuPaste", "mnuDelete", "mnuOctaveHigher",
          "mnuOctaveLower", "mnuSelectLine", "mnuFind", "mnuFindAgain", "mnuFont", "mnuExchange",
          "mnuRemoveSecond", "mnuShowAlternatives", "mnuRestore"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(
        window->findChild<QMenu*>(QStringLiteral("mnuAlternatives"))->menuAction()->isVisible());
}

// The text widget has its own meaning for Ctrl+A, so the keys are sent to the focused widget to
// prove that the window's shortcut gets there first. The selection "ri" surviving Ctrl+A is the
// evidence: a select-all would have replaced it.
TEST_F(EditMenu, WindowShortcutsWinOverTheEditorsOwnKeys) {
    txtComp->setFocus();
    setEditor("sa ri\r\nga", 3, 2);
    QTest::keyClick(txtComp, Qt::Key_A, Qt::ControlModifier); // Copy All, not select all
    EXPECT_EQ(clipboardText(), QStringLiteral("sa ri\nga"));
    EXPECT_EQ(txtComp->textCursor().selectedText(), QStringLiteral("ri"));

    QGuiApplication::clipboard()->setText(QStringLiteral("ma\npa"));
    setEditor("sa ri\r\nga", 0, 5);
    QTest::keyClick(txtComp, Qt::Key_V, Qt::ControlModifier);
    // The "\n" from the clipboard becomes "\r\n" on the way in, so five pasted characters make a
    // selection of six. Ctrl+X next relies on that selection and turns the line end back into
    // "\n".
    EXPECT_EQ(window->editor().text(), "ma\r\npa\r\nga");
    EXPECT_EQ(window->editor().selectionStart(), 0);
    EXPECT_EQ(window->editor().selectionLength(), 6); // the pasted text stays selected

    QTest::keyClick(txtComp, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("ma\npa"));
    EXPECT_EQ(window->editor().text(), "\r\nga");

    setEditor("sa ri\r\nga ma", 9, 0);
    QTest::keyClick(txtComp, Qt::Key_F11);
    EXPECT_EQ(window->editor().selectionStart(), 7);
    EXPECT_EQ(window->editor().selectionLength(), 5);
}

TEST_F(EditMenu, UndoAndRedoUseTheEditorsOwnHistory) {
    trigger("mnuUndo");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Use CTRL Z for undoing short changes"});

    txtComp->setFocus();
    QTest::keyClicks(txtComp, QStringLiteral("sa"));
    trigger("mnuUndo");
    EXPECT_EQ(txtComp->toPlainText(), QString());
    QTest::keyClick(txtComp, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(txtComp->toPlainText(), QStringLiteral("sa"));
    QTest::keyClick(txtComp, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(txtComp->toPlainText(), QString());
    trigger("mnuRedo");
    EXPECT_EQ(txtComp->toPlainText(), QStringLiteral("sa"));
    QTest::keyClick(txtComp, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(txtComp, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(txtComp->toPlainText(), QStringLiteral("sa"));
    EXPECT_EQ(action("mnuRedo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
    EXPECT_EQ(messages->entries.size(), 1U);
}

TEST_F(EditMenu, OctaveEntriesConvertTheSelection) {
    setEditor("pa sa ri ga", 3, 5);
    trigger("mnuOctaveHigher");
    EXPECT_EQ(window->editor().text(), "pa Sa Ri ga");
    trigger("mnuOctaveLower");
    // Two steps down are needed to get from "Sa" through "sa" to "sA". The second works only
    // because the first one keeps the selection.
    trigger("mnuOctaveLower");
    EXPECT_EQ(window->editor().text(), "pa sA rI ga");
    EXPECT_EQ(window->editor().selectionStart(), 3);
    EXPECT_EQ(window->editor().selectionLength(), 5);
}

TEST_F(EditMenu, EditorEventsReachTheWindow) {
    QPushButton* alternatives = window->controls().cmdAlternatives;
    int playEnables = 0;
    QObject::connect(tools, &EditTools::playEnableRequested, [&playEnables] { ++playEnables; });
    txtComp->setFocus();
    QTest::keyClicks(txtComp, QStringLiteral("sa @"));
    EXPECT_TRUE(alternatives->isVisible());
    EXPECT_EQ(tools->helpTopic(), 16);
    // One request for each of the four typed characters, the space included.
    EXPECT_EQ(playEnables, 4);
    EXPECT_TRUE(window->workspace().document.docModified);
    QTest::keyClick(txtComp, Qt::Key_Backspace);
    EXPECT_FALSE(alternatives->isVisible());

    window->controls().lblAksh->setText(QStringLiteral(" 4"));
    // Moving the cursor changes no text but still has to clear the note count shown in the label.
    QTest::keyClick(txtComp, Qt::Key_Left);
    EXPECT_EQ(window->controls().lblAksh->text(), QString());

    // Mouse events go to the viewport, the child widget on which a Qt scroll area receives them.
    QTest::mouseClick(txtComp->viewport(), Qt::LeftButton);
    EXPECT_EQ(tools->helpTopic(), 15);
}

TEST_F(EditMenu, TempoBoxChoosesItsHelpTopic) {
    QLineEdit* tempo = window->controls().txtTempo;
    tempo->setText(QStringLiteral("32"));
    tools->setHelpTopic(0);
    // The click selects the whole number, so the "4" typed below replaces "32" instead of being
    // added to it. The topic is set to 0 before both steps so that neither check can pass on an
    // old value.
    QTest::mouseClick(tempo, Qt::LeftButton);
    EXPECT_EQ(tempo->selectedText(), QStringLiteral("32"));
    EXPECT_EQ(tools->helpTopic(), 7);

    tools->setHelpTopic(0);
    QTest::keyClicks(tempo, QStringLiteral("4"));
    EXPECT_EQ(tempo->text(), QStringLiteral("4"));
    EXPECT_EQ(tools->helpTopic(), 7);
}

TEST_F(EditMenu, MiddleButtonSelectsTheLineOrPlays) {
    int plays = 0;
    QObject::connect(window.get(), &workspace::view::MainWindow::playKeyPressed,
                     [&plays] { ++plays; });
    // Fills the selection clipboard that a middle click pastes from on X11. If the editor's
    // default handling ran, "xx" would turn up in the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("xx"), QClipboard::Selection);
    setEditor("sa ri\r\nga ma", 9, 0);
    // The enabled state of this button decides whether a middle click does anything: the first
    // click selects a line, the second plays it, and with the button disabled neither happens.
    window->controls().picPl[0]->setEnabled(true);
    QTest::mouseClick(txtComp->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->editor().text(), "sa ri\r\nga ma"); // the desktop selection is not pasted
    EXPECT_GT(window->editor().selectionLength(), 0);
    EXPECT_EQ(plays, 0);
    QTest::mouseClick(txtComp->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(plays, 1);

    window->controls().picPl[0]->setEnabled(false);
    setEditor("sa ri", 1, 0);
    QTest::mouseClick(txtComp->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->editor().selectionLength(), 0);
    EXPECT_EQ(plays, 1);
}

TEST_F(EditMenu, AlternativesButtonPopsUpTheMenu) {
    setEditor("@sa@ [ri]", 0, 0);
    QPushButton* button = window->controls().cmdAlternatives;
    ASSERT_TRUE(button->isVisible());
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuAlternatives"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    trigger("mnuExchange");
    EXPECT_EQ(window->editor().text(), "@ri@ [sa]");
    // The document's own copy, which Save asks about.
    EXPECT_EQ(window->workspace().document.restoreText, "@sa@ [ri]");
    trigger("mnuRestore");
    EXPECT_EQ(window->editor().text(), "@sa@ [ri]");
    EXPECT_TRUE(messages->entries.empty());
}

} // namespace
} // namespace melodra::edittools::view
