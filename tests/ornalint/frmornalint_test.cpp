#include "ornalint/view/frmornalint.h"
#include "ornalint_support.h"
#include "support/fake_messages.h"
#include "support/scripted_chooser.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace melodra::ornalint {
namespace {

using testing::FakeMessages;
using testing::ScriptedChooser;

std::string fixture(const std::string& name) {
    return std::string(FIXTURES_DIR) + "/" + name;
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() : window(chooser, messages) {}

    void open() {
        QAction* action = window.findChild<QAction*>("mnuOpen");
        // An assertion in a helper returns from the helper only: the test goes on after a failure
        // here, already marked as failed.
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    QString printed() { return window.findChild<QPlainTextEdit*>("picPrint")->toPlainText(); }
    QString errorList() { return window.findChild<QPlainTextEdit*>("txtErr")->toPlainText(); }

    ScriptedChooser chooser;
    FakeMessages messages;
    CheckerWindow window;
};

TEST_F(WindowTest, ShowsItsCaptionAndFileMenu) {
    EXPECT_EQ(window.windowTitle(), "Check Gamakam Data File");
    QMenu* file = window.findChild<QMenu*>("mnuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    QList<QAction*> entries = file->actions();
    // The separator is an action too, so two commands make three entries.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "&Open");
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), "&Exit");
}

TEST_F(WindowTest, ErrorListFontIsMsSansSerifOrTheSystemSans) {
    QFont font = window.findChild<QPlainTextEdit*>("txtErr")->font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10.8);
    EXPECT_TRUE(font.bold());
    // QFontInfo tells which family is really used, while QFont only repeats the one asked for. On
    // a system without MS Sans Serif, the general system font is accepted.
    QString shown = QFontInfo(font).family();
    QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    EXPECT_TRUE(shown == "MS Sans Serif" || shown == system) << shown.toStdString();
}

TEST_F(WindowTest, OpenAsksForAnExistingGkdFile) {
    open();
    // No answer was queued, and the request is recorded all the same; the test looks only at what
    // the window asked for.
    ASSERT_EQ(chooser.requests.size(), 1U);
    const ChooserRequest& request = chooser.requests[0];
    EXPECT_EQ(request.kind, DialogKind::Open);
    EXPECT_EQ(request.title, "Open a File");
    EXPECT_EQ(request.flags, 4096);
    EXPECT_EQ(request.fileTypes, (std::vector<FileType>{{"Gamakam Data files (*.gkd)", "*.gkd"},
                                                        {"All Files (*.*)", "*.*"}}));
    // A zero owner would mean that the dialog belongs to no window.
    EXPECT_NE(request.owner, 0U);
}

TEST_F(WindowTest, CancelChangesNothing) {
    // A first successful check gives the cancelled second one something to disturb: title and
    // print area must still show faults.gkd, and no message may appear.
    chooser.chooseNext(fixture("faults.gkd"));
    open();
    chooser.cancelNext();
    open();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(window.windowTitle().toStdString(), "Checking " + fixture("faults.gkd"));
    EXPECT_TRUE(printed().startsWith(" 8 Num str   3"));
}

TEST_F(WindowTest, AChosenFileIsCheckedAndItsFaultsListed) {
    chooser.chooseNext(fixture("faults.gkd"));
    open();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(window.windowTitle().toStdString(), "Checking " + fixture("faults.gkd"));
    // The print area has no line break after its last line, while each row in the error list ends
    // with one. The blank after the last count is part of the expected text.
    EXPECT_EQ(printed(), " 8 Num str   3\nErrors  5 Num Empty  1 ");
    EXPECT_EQ(errorList(), "long  3 -  3\nsa1  4 -  2\nbr1  5 - BR\nbr2  6 - BR\nmulti  8 -  2\n");

    // A clean file empties the list and prints afresh.
    chooser.chooseNext(fixture("clean.gkd"));
    open();
    EXPECT_EQ(printed(), "Errors  0 Num Empty  0 ");
    EXPECT_EQ(errorList(), "");
}

TEST_F(WindowTest, AFileOfThreeBytesAppearsToHoldNoData) {
    chooser.chooseNext(fixture("faults.gkd"));
    open();
    chooser.chooseNext(fixture("threebytes.gkd"));
    open();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Appears no data"});
    // The title already names the new file, although the print area and the error list still
    // belong to the earlier one.
    EXPECT_EQ(window.windowTitle().toStdString(), "Checking " + fixture("threebytes.gkd"));
    EXPECT_TRUE(printed().startsWith(" 8 Num str   3")) << "the last check stays";
    EXPECT_TRUE(errorList().startsWith("long"));
}

TEST_F(WindowTest, AnEmptyNameOrAnUnreadableFileIsReported) {
    chooser.chooseNext("/a"); // too short to be taken: the name stays empty
    open();
    chooser.chooseNext("/nonexistent/x.gkd");
    open();
    // An empty name gives the plain message "Error", and a file that cannot be opened gives the
    // system's reason. The title then shows the unreadable path, as it does for a file without
    // data.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Error", "No such file or directory"}));
    EXPECT_EQ(window.windowTitle(), "Checking /nonexistent/x.gkd");
}

} // namespace
} // namespace melodra::ornalint
