#include "melodra/workspace/view/lessonspanel.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "workspace/document_fakes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace melodra::workspace::view {
namespace {

// The window's side of a lesson click: records the calls; loading goes through the real
// openfile of the window's document.
struct RecordingCommands : LessonCommands {
    explicit RecordingCommands(NotationFile& file) : file(file) {}
    // Both ways of saving answer with the same flag, so one switch makes a save fail whichever the
    // panel picks. Nothing is written in either case.
    bool save() override {
        calls.emplace_back("save");
        return saveSucceeds;
    }
    bool saveAs() override {
        calls.emplace_back("save as");
        return saveSucceeds;
    }
    bool openLesson(const std::string& path) override {
        calls.push_back("open " + path);
        return file.openLesson(path);
    }
    void enablePlayButton() override { calls.emplace_back("play enabled"); }
    void enterProgramFolder() override { calls.emplace_back("program folder"); }

    NotationFile& file;
    bool saveSucceeds = true;
    std::vector<std::string> calls;
};

// A window area with the panel on it, over a program folder that holds one lesson.
class LessonsPanelTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the lesson file appears after the
    // panel was constructed but before any click. The area is made the active window because
    // hasFocus can be true only for a widget in the active window.
    LessonsPanelTest() {
        std::filesystem::create_directories(folder.path("LesnMdr"));
        testing::writeBytes(folder.path("LesnMdr/srigan.mdr"),
                            "999999 0 0121012 060 01 04 02 \"121222\" ma pa | da Sa |\r\n");
        area.resize(900, 600);
        editor.setFocusPolicy(Qt::StrongFocus);
        area.show();
        area.activateWindow();
        QApplication::setActiveWindow(&area);
    }

    // Sends press and release straight to the label, so both are handled before this returns and
    // the checks can follow at once. The release reports no button as still held, as a real one
    // does.
    void click(QLabel* label) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2),
                          label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                            label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
    }

    std::string lessonPath(const std::string& file) const {
        return folder.folderPath() + "/" + kLessonFolder + file;
    }

    // The order of these members matters. commands refers to window.file, and panel is given
    // appFolder, window, commands and editor, so they must exist before it. Destruction runs
    // backwards: panel and editor go before area, their parent, which would otherwise try to
    // delete members it did not allocate.
    testing::TempFolder folder;
    testing::FakeWindow window;
    RecordingCommands commands{window.file};
    QWidget area;
    QWidget editor{&area};
    std::string appFolder = folder.folderPath() + "/";
    LessonsPanel panel{&area, LessonsPanelParts{appFolder, window.messages, window.editor,
                                                window.document, commands, &editor}};
};

TEST_F(LessonsPanelTest, ShowsOneSetAndHidesTheRowsItDoesNotUse) {
    panel.lessonscr(2);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.title(), QStringLiteral("Geethams (without Gamakam)"));
    EXPECT_EQ(panel.lessonLabel(10)->text(), QStringLiteral("Amari"));
    EXPECT_EQ(panel.melamLabel(10)->text(), QStringLiteral("Naata"));
    EXPECT_EQ(panel.thaalamLabel(10)->text(), QStringLiteral("Eka"));
    // No learner takes the placeholder for the geetham.
    EXPECT_TRUE(panel.lessonLabel(10)->toolTip().contains("scale exercise"));
    EXPECT_TRUE(panel.lessonLabel(9)->toolTip().isEmpty());
    panel.lessonscr(3);
    EXPECT_TRUE(panel.lessonLabel(10)->toolTip().contains("scale exercise"));

    panel.lessonscr(1);
    EXPECT_EQ(panel.currentSet(), 1);
    EXPECT_EQ(panel.title(), QStringLiteral("Alankaarams"));
    EXPECT_EQ(panel.lessonLabel(4)->text(), QStringLiteral("Jampa"));
    EXPECT_EQ(panel.melamLabel(4)->text(), QStringLiteral("15 (can be changed)"));
    EXPECT_EQ(panel.thaalamLabel(4)->text(), QStringLiteral("Jampa"));
    for (int r = 8; r <= 10; ++r) {
        EXPECT_FALSE(panel.lessonLabel(r)->isVisible()) << r;
        EXPECT_FALSE(panel.melamLabel(r)->isVisible()) << r;
        EXPECT_FALSE(panel.thaalamLabel(r)->isVisible()) << r;
    }
    EXPECT_TRUE(panel.lessonLabel(7)->isVisible());
}

TEST_F(LessonsPanelTest, GoToLabelsChangeTheSetOrClose) {
    panel.lessonscr(0);
    click(panel.goToLabel(4));
    EXPECT_EQ(panel.currentSet(), 4);
    EXPECT_EQ(panel.lessonLabel(9)->text(), QStringLiteral("Ninnukori (with Thisram)"));
    click(panel.goToLabel(kCloseGoTo));
    EXPECT_FALSE(panel.isVisible());
}

// From the keyboard: Tab reaches the links, Enter follows one, Esc closes the panel.
TEST_F(LessonsPanelTest, TheKeyboardFollowsTheLinksAndEscCloses) {
    panel.lessonscr(0);
    panel.goToLabel(4)->setFocus();
    ASSERT_TRUE(panel.goToLabel(4)->hasFocus());
    QTest::keyClick(panel.goToLabel(4), Qt::Key_Return);
    EXPECT_EQ(panel.currentSet(), 4);
    QTest::keyClick(panel.goToLabel(4), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), panel.goToLabel(4)) << "Tab moves on";
    QWidget* link = QApplication::focusWidget();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(qobject_cast<QLabel*>(link) != nullptr) << "to the next link";
    QTest::keyClick(link, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
}

// The panel takes its size from the go-to line. On the right it leaves at least half the width of
// the last label, and its height ends two and a half label heights below the top of that line:
// with a label 17 high, 17 * 5 / 2 gives 42 in whole numbers.
TEST_F(LessonsPanelTest, LaysOutTheGoToLineBelowTheRows) {
    panel.lessonscr(0);
    QRect caption = panel.findChild<QLabel*>(QStringLiteral("lblGoTo0"))->geometry();
    QRect alankarams = panel.goToLabel(1)->geometry();
    QRect geethams = panel.goToLabel(2)->geometry();
    QRect varnams = panel.goToLabel(4)->geometry();
    EXPECT_GT(caption.top(), panel.lessonLabel(10)->geometry().bottom());
    EXPECT_EQ(alankarams.bottom(), geethams.bottom());
    EXPECT_GE(panel.width(), varnams.right() + varnams.width() / 2);
    EXPECT_EQ(panel.pos(), QPoint(0, 0));
    EXPECT_EQ(panel.height(), alankarams.top() + alankarams.height() * 5 / 2);
}

TEST_F(LessonsPanelTest, AnUnchangedDocumentLoadsTheLessonWithoutAQuestion) {
    panel.lessonscr(2);
    click(panel.lessonLabel(1));
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"open " + lessonPath("srigan.mdr"),
                                                        "play enabled", "program folder"}));
    EXPECT_TRUE(window.messages.entries.empty());
    EXPECT_EQ(window.editor.text(), "ma pa | da Sa |");
    EXPECT_EQ(window.document.docPath, lessonPath("srigan.mdr"));
    EXPECT_FALSE(panel.isVisible());
    // The keyboard goes back to the editor once the panel has closed, so typing can continue in
    // the loaded lesson.
    EXPECT_TRUE(editor.hasFocus());
}

TEST_F(LessonsPanelTest, AChangedDocumentIsOfferedForSavingFirst) {
    struct Case {
        Answer answer;
        std::string docPath;
        bool saveSucceeds;
        std::vector<std::string> calls;
    };
    const std::string open = "open " + lessonPath("srigan.mdr");
    // An empty path counts as untitled, so both lead to save as. A failed save stops the load but
    // still returns to the program folder, whereas Cancel makes no call at all.
    const std::vector<Case> cases = {
        {Answer::No, "/tmp/piece.mdr", true, {open, "play enabled", "program folder"}},
        {Answer::Yes, "/tmp/piece.mdr", true, {"save", open, "play enabled", "program folder"}},
        {Answer::Yes, kUntitled, true, {"save as", open, "play enabled", "program folder"}},
        {Answer::Yes, "", false, {"save as", "program folder"}},
        {Answer::Cancel, "/tmp/piece.mdr", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docPath + " " + std::to_string(static_cast<int>(c.answer)));
        // A case that loads the lesson replaces the text and the path, so each round has to set up
        // the changed document again.
        window.editor.content = "sa ri ga";
        window.document.docModified = true;
        window.document.docPath = c.docPath;
        window.messages.entries.clear();
        window.messages.answers = {c.answer};
        commands.calls.clear();
        commands.saveSucceeds = c.saveSucceeds;
        panel.lessonscr(2);
        click(panel.lessonLabel(1));
        ASSERT_EQ(window.messages.entries.size(), 1U);
        EXPECT_EQ(window.messages.entries[0],
                  (melodra::testing::FakeMessages::Entry{
                      "File has changed. Do you want to save the changes?", "MELODRA-" + c.docPath,
                      Buttons::YesNoCancel}));
        EXPECT_EQ(commands.calls, c.calls);
        EXPECT_FALSE(panel.isVisible());
        // A load leaves at least three calls: open, play enabled and program folder. With fewer,
        // nothing was opened and the text must be untouched.
        if (c.calls.size() < 3) {
            EXPECT_EQ(window.editor.content, "sa ri ga");
        }
    }
}

TEST_F(LessonsPanelTest, AnEmptyChangedDocumentIsNotOfferedForSaving) {
    // The changed flag alone does not bring up the question; the editor must also hold text worth
    // saving.
    window.document.docModified = true;
    panel.lessonscr(2);
    click(panel.lessonLabel(1));
    EXPECT_TRUE(window.messages.entries.empty());
    EXPECT_EQ(window.editor.text(), "ma pa | da Sa |");
}

TEST_F(LessonsPanelTest, AMissingLessonFileIsReportedAndLoadsNothing) {
    window.editor.content = "pa da ni";
    // The first lesson of set 3 needs srigan_g.mdr, and the fixture wrote just srigan.mdr. The
    // open therefore fails with a message, yet the panel closes all the same.
    panel.lessonscr(3);
    click(panel.lessonLabel(1));
    EXPECT_EQ(window.messages.texts(),
              std::vector<std::string>{"File " + lessonPath("srigan_g.mdr") + " not found"});
    EXPECT_EQ(window.editor.content, "pa da ni");
    EXPECT_EQ(window.document.docPath, kUntitled);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(LessonsPanelTest, TheWindowsLessonsMenuShowsThePanelAndLoadsIntoItsDocument) {
    MainWindow main(&window.messages);
    // The panel is a child of the window's central area, so it is destroyed with main and must not
    // be deleted here.
    LessonsPanel* attached = attachLessonsPanel(main);
    melodra::workspace::view::StartOptions options;
    options.appFolder = appFolder;
    options.startFolder = appFolder;
    main.start(options);
    // Drops whatever the start reported, so the empty list expected below speaks for the lesson
    // click alone.
    window.messages.entries.clear();
    main.findChild<QAction*>(QString::fromLatin1(menu::kLessonPrefix) + QStringLiteral("2"))
        ->trigger();
    EXPECT_TRUE(attached->isVisible());
    EXPECT_EQ(attached->parentWidget(), main.centralArea());
    EXPECT_EQ(attached->currentSet(), 2);
    click(attached->lessonLabel(1));
    EXPECT_EQ(window.messages.texts(), std::vector<std::string>{});
    EXPECT_EQ(main.editor().text(), "ma pa | da Sa |");
    // The checks look at main's own workspace; the fixture's window shares nothing but its
    // messages with it.
    EXPECT_EQ(main.workspace().document.docPath, lessonPath("srigan.mdr"));
    EXPECT_EQ(main.workspace().melam.number, 15);
    EXPECT_FALSE(attached->isVisible());
}

TEST_F(LessonsPanelTest, DrawsTheVarisaiSet) {
    QPalette p = area.palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    area.setPalette(p);
    area.setAutoFillBackground(true);
    panel.lessonscr(0);
    // The grabbed area is 40 pixels larger each way than the panel, so the picture also shows the
    // blue ground around its edges.
    QImage shot = area.grab(QRect(QPoint(0, 0), panel.size() + QSize(40, 40))).toImage();
    ASSERT_FALSE(shot.isNull());
    // Without the variable the test just proves that the panel can be rendered. When it is set,
    // the picture goes to that folder, which must exist because saving an image does not create
    // folders.
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        shot.save(QString::fromLocal8Bit(shots) + QStringLiteral("/content-lessons.png"));
    }
}

} // namespace
} // namespace melodra::workspace::view
