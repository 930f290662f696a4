#include "melodra/scale/view/attach.h"
#include "melodra/workspace/header.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "scale/scale_files.h"
#include "support/fake_messages.h"
#include "support/keyboard_walk.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace melodra::scale::view {
namespace {

namespace menu = workspace::view::menu;

// Searches the whole tree of the window's children by object name.
QAction& entry(workspace::view::MainWindow& window, const char* name) {
    auto* action = window.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

// The real main window, not started: the raga list comes from the working folder, which is
// the program folder with the shipped RagaNames.txt.
struct AttachedWindow {
    AttachedWindow() : part(attachMelamSelection(window)) {
        window.resize(1150, 740);
        window.show();
    }
    melodra::testing::FakeMessages messages;
    workspace::view::MainWindow window{&messages};
    MelamSelectionPart& part;
    QLabel& status() { return *window.controls().lblMelamStatus; }
};

TEST(AttachMelamSelection, TheSelectMelamEntriesAndTheStatusLabelWork) {
    AttachedWindow w;
    EXPECT_EQ(w.window.findChild<MelamSelectionPart*>("melamSelection"), &w.part);
    for (const char* name : {menu::kMelamList, menu::kRaagamList, menu::kByNotes}) {
        EXPECT_TRUE(entry(w.window, name).isEnabled()) << name;
    }
    ChoiceList& melamList = w.part.widgets().melamList();
    EXPECT_EQ(melamList.parentWidget(), w.window.centralArea());
    // 5700 / 15 twips per pixel = 380.
    EXPECT_EQ(melamList.x(), 380) << "5700 twips";

    QTest::mouseClick(&w.status(), Qt::LeftButton);
    ASSERT_TRUE(melamList.isVisible());
    // Rows count from 0, so row 21 is melam 22.
    melamList.setCurrentRow(21);
    QTest::keyClick(&melamList, Qt::Key_Return);
    EXPECT_EQ(w.status().text(), " Melam  22");
    EXPECT_EQ(w.window.workspace().melam.number, 22);
    EXPECT_TRUE(w.window.workspace().document.docModified);
    EXPECT_FALSE(melamList.isVisible());

    entry(w.window, menu::kRaagamList).trigger();
    ChoiceList& ragaList = w.part.widgets().ragaList();
    ASSERT_TRUE(ragaList.isVisible());
    // The heading, 72 melams and 150 further ragas make 223 lines at the least.
    ASSERT_GT(ragaList.count(), 222);
    // The blank after the name keeps out longer names that begin the same way.
    const auto abheri = ragaList.findItems("Abheri ", Qt::MatchStartsWith);
    ASSERT_EQ(abheri.size(), 1);
    ragaList.setCurrentItem(abheri.front());
    QTest::keyClick(&ragaList, Qt::Key_Return);
    // Abheri belongs to melam 22 as well, so the label reads the same as before; Mohanam then
    // moves it to 28.
    EXPECT_EQ(w.status().text(), " Melam  22");
    entry(w.window, menu::kRaagamList).trigger();
    ragaList.setCurrentRow(ragaList.row(ragaList.findItems("Mohanam ", Qt::MatchStartsWith)[0]));
    QTest::keyClick(&ragaList, Qt::Key_Return);
    EXPECT_EQ(w.status().text(), " Melam  28");

    entry(w.window, menu::kByNotes).trigger();
    MelamByNotesFrame& frame = w.part.widgets().frame();
    ASSERT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.y(), w.window.controls().txtComp->y());
    EXPECT_TRUE(w.window.centralArea()->rect().contains(frame.geometry()));
    EXPECT_TRUE(w.messages.entries.empty());

    // Saves pictures of the window into the folder named by the variable; a normal run leaves it
    // unset and skips this.
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        w.window.grab().save(QString(shots) + "/melam-window-bynotes.png");
        entry(w.window, menu::kMelamList).trigger();
        w.window.grab().save(QString(shots) + "/melam-window-list.png");
        entry(w.window, menu::kRaagamList).trigger();
        w.window.grab().save(QString(shots) + "/melam-window-ragas.png");
    }
}

// The lists and the frame are worked from the keyboard as the rest of the window is, and show
// where the focus is.
TEST(AttachMelamSelection, TheListsAndTheFrameAreReachedFromTheKeyboard) {
    AttachedWindow w;
    for (const char* open : {menu::kByNotes, menu::kMelamList, menu::kRaagamList}) {
        SCOPED_TRACE(open);
        entry(w.window, open).trigger();
        QApplication::setActiveWindow(&w.window);
        w.window.focusEditor();
        melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(w.window);
        for (const std::string& gap : walk.gaps) {
            ADD_FAILURE() << gap;
        }
        for (const std::string& gap : melodra::testing::invisibleFocus(walk.tabChain)) {
            ADD_FAILURE() << gap;
        }
    }
}

// The window's notation file reads and writes the melam through the frame's option buttons.
TEST(AttachMelamSelection, TheMelamGoesIntoTheSavedFileAndComesBackOnLoading) {
    AttachedWindow w;
    scale::testing::ScratchFolder folder;
    const std::string path = folder.path("piece.mdr");
    workspace::NotationFile& file = w.window.workspace().notationFile;
    const struct {
        const char* list;
        int row;
        int melam;
    } cases[] = {{menu::kMelamList, 56, 57}, {menu::kRaagamList, 1, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        entry(w.window, c.list).trigger();
        // The string_view makes this compare the characters; two plain pointers would be compared
        // by address.
        ChoiceList& list = c.list == std::string_view(menu::kMelamList)
                               ? w.part.widgets().melamList()
                               : w.part.widgets().ragaList();
        list.setCurrentRow(c.row);
        QTest::keyClick(&list, Qt::Key_Return);
        ASSERT_FALSE(file.savefile(path).has_value());
        const auto header = workspace::readHeaderItems(scale::testing::readFile(path));
        // The file holds the variant code as a number, not the melam number. Melam 57 has the code
        // 0212012, which is stored as 212012 without its leading zero.
        EXPECT_EQ(header.melamNumber, std::stoll(MelamToVariants(c.melam)));
    }

    // Loading the file of melam 57 after choosing another puts 57 back on the buttons.
    entry(w.window, menu::kMelamList).trigger();
    w.part.widgets().melamList().setCurrentRow(56);
    QTest::keyClick(&w.part.widgets().melamList(), Qt::Key_Return);
    ASSERT_FALSE(file.savefile(path).has_value());
    // Moves to melam 1 without saving, so the buttons checked below must have been set by loading
    // the file.
    w.part.widgets().selection().chooseMelamItem(0);
    ASSERT_TRUE(file.openFromDialog(path, true));
    MelamByNotesFrame& frame = w.part.widgets().frame();
    for (const char* name : {"optRi2", "optGa1", "optMa2", "optDa1", "optNi2"}) {
        EXPECT_TRUE(frame.findChild<QRadioButton*>(name)->isChecked()) << name;
    }
    EXPECT_EQ(w.window.workspace().melam.number, 57);
    EXPECT_TRUE(w.messages.entries.empty());
}

TEST(AttachMelamSelection, EscapeHidesTheMelamList) {
    AttachedWindow w;
    entry(w.window, menu::kMelamList).trigger();
    // Sends the window's signal directly, so the test does not depend on which widget has the
    // keyboard focus.
    emit w.window.stopKeyPressed();
    EXPECT_FALSE(w.part.widgets().melamList().isVisible());
}

} // namespace
} // namespace melodra::scale::view
