#include "melodra/contour/view/contourwiring.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/names.h"
#include "melodra/workspace/view/twips.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::contour::view {
namespace {

namespace menu = workspace::view::menu;
using workspace::view::MainWindow;
using workspace::view::toTwips;

// Tells two pictures apart when they have equally many blocks but different notes.
int steadyNotes(const ContourPicture& picture) {
    int count = 0;
    for (const Segment& s : picture.contour.segments) {
        count += s.kind == SegmentKind::Steady ? 1 : 0;
    }
    return count;
}

// The main window with the contour wired in, started from a program folder of its own.
class ContourWiringTest : public melodra::testing::MainWindowTest {
  protected:
    void attach(MainWindow& w) override { part = &attachContour(w); }
    MainWindow& run() { return MainWindowTest::run({}, QRect(0, 0, 1400, 900)); }
    QAction* showEntry() const { return entry(menu::kShowContour); }
    // Types a text and lets the pause after typing pass.
    void type(const std::string& text) {
        window->editor().setText(text);
        EXPECT_TRUE(part->redrawPending());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !part->redrawPending(); }, 5000));
    }

    ContourPart* part = nullptr;
};

TEST_F(ContourWiringTest, TheEntryDocksTheViewBelowTheEditorAndTheSettingsFileRemembersIt) {
    MainWindow& w = run();
    QAction* entry = showEntry();
    ASSERT_NE(entry, nullptr);
    QMenu* options = w.findChild<QMenu*>(menu::kOptions);
    EXPECT_EQ(options->actions().back(), entry);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(part->view().isHidden());
    int fullHeight = w.controls().txtComp->height();

    entry->trigger();
    ContourView& view = part->view();
    EXPECT_FALSE(view.isHidden());
    QRect editor = w.controls().txtComp->geometry();
    EXPECT_EQ(view.geometry().top(), editor.bottom() + 1);
    EXPECT_EQ(view.geometry().left(), editor.left());
    EXPECT_EQ(view.width(), editor.width());
    EXPECT_NEAR(toTwips(fullHeight - editor.height()), ContourPart::kHeightTwips, 15);
    EXPECT_GE(w.controls().lblStatus->geometry().top(), view.geometry().bottom());

    close();
    EXPECT_TRUE(settingsFile().ends_with("\r\n1\r\n"));
    MainWindow& again = run();
    EXPECT_TRUE(showEntry()->isChecked());
    EXPECT_FALSE(part->view().isHidden());
    showEntry()->trigger();
    EXPECT_TRUE(part->view().isHidden());
    EXPECT_EQ(again.controls().txtComp->height(), fullHeight);
    close();
    EXPECT_FALSE(settingsFile().ends_with("\r\n1\r\n"));
}

TEST_F(ContourWiringTest, TheViewFollowsTypingTheCursorAndClicks) {
    MainWindow& w = run();
    showEntry()->trigger();
    // Three blocks: each bar ends one.
    type("sa ri ga ma | pa/da ni Sa | Sa\\ni da pa");
    const ContourPicture& picture = part->view().picture();
    EXPECT_EQ(picture.contour.blockStarts.size(), 4U);
    EXPECT_EQ(picture.guides.size(), 21U);
    EXPECT_FLOAT_EQ(static_cast<float>(picture.samplesPerAksharam),
                    w.workspace().thaalam.samplesPerAksharam);
    EXPECT_EQ(w.editor().text(), "sa ri ga ma | pa/da ni Sa | Sa\\ni da pa");

    w.editor().select(16, 0); // in "da"
    EXPECT_EQ(part->view().currentBlock(), 1);
    w.editor().select(30, 0);
    EXPECT_EQ(part->view().currentBlock(), 2);

    emit part->view().blockClicked(1);
    EXPECT_EQ(w.editor().selectionStart(), 13);
    EXPECT_EQ(w.editor().selectionLength(), 0);
    EXPECT_EQ(part->view().currentBlock(), 1);

    // A selection alone is drawn, as Play would play it.
    w.editor().select(14, 11);
    ASSERT_EQ(w.editor().selectedText(), "pa/da ni Sa");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !part->redrawPending(); }, 5000));
    EXPECT_EQ(part->view().picture().contour.blockStarts.size(), 2U);
    EXPECT_EQ(part->view().currentBlock(), 0);
    emit part->view().blockClicked(0);
    EXPECT_EQ(w.editor().selectionStart(), 14);
    EXPECT_EQ(w.editor().selectionLength(), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !part->redrawPending(); }, 5000));
    EXPECT_EQ(part->view().picture().contour.blockStarts.size(), 4U);

    type("sa ri");
    EXPECT_EQ(part->view().picture().contour.blockStarts.size(), 2U);
    // A new melam redraws the guide lines though nothing was typed.
    std::vector<GuideLine> before = part->view().picture().guides;
    w.workspace().setVariants({0, 1, 1, 2, 0, 1, 1});
    EXPECT_NE(part->view().picture().guides[8].name, before[8].name);
}

TEST_F(ContourWiringTest, AnotherSruthiOrTempoRedrawsAtOnceWithoutTyping) {
    MainWindow& w = run();
    showEntry()->trigger();
    type("sa ri ga ma");
    double saBefore = part->view().picture().saHz;
    w.findChild<QAction*>(workspace::view::numbered(menu::kSruthiItemPrefix, 0))->trigger();
    EXPECT_FALSE(part->redrawPending());
    EXPECT_NE(part->view().picture().saHz, saBefore);

    double spacingBefore = part->view().picture().samplesPerAksharam;
    w.controls().txtTempo->setText("120");
    EXPECT_FLOAT_EQ(static_cast<float>(part->view().picture().samplesPerAksharam),
                    w.workspace().thaalam.samplesPerAksharam);
    EXPECT_NE(part->view().picture().samplesPerAksharam, spacingBefore);
}

TEST_F(ContourWiringTest, DuringAPlayTheCursorFollowsTheSoundOverThePlayData) {
    MainWindow& w = run();
    showEntry()->trigger();
    type("sa ri ga ma | pa da ni Sa");
    // What plays is the second block alone, as a selection would compile it.
    w.workspace().compilePlay("pa da ni Sa", 0, false);
    ASSERT_TRUE(w.hooks().soundingSample);
    w.hooks().soundingSample(0);
    EXPECT_EQ(part->view().picture().contour.blockStarts.size(), 2U);
    w.hooks().soundingSample(5000);
    EXPECT_EQ(part->view().playPosition(), 5000);
    // Typing waits for the end of the play.
    type("sa");
    EXPECT_EQ(part->view().picture().contour.blockStarts.size(), 2U);
    EXPECT_EQ(steadyNotes(part->view().picture()), 4);
    w.hooks().soundingSample(-1);
    EXPECT_EQ(part->view().playPosition(), -1);
    EXPECT_EQ(steadyNotes(part->view().picture()), 1);
}

// With MELODRA_SHOTS naming a folder: the window with the contour of a sarali line and of a
// phrase full of gamakam, for a person to look at.
TEST_F(ContourWiringTest, Screenshots) {
    const char* shots = std::getenv("MELODRA_SHOTS");
    if (shots == nullptr) {
        GTEST_SKIP() << "MELODRA_SHOTS names no folder";
    }
    MainWindow& w = run();
    w.resize(1150, 740);
    showEntry()->trigger();
    const std::pair<const char*, const char*> pieces[] = {
        {"sarali", "sa ri ga ma | pa da ni Sa || Sa ni da pa | ma ga ri sa ||"},
        {"gamakam", "/ga,, ma/pa - da\\pa ma ga< ri, | (ga ma ga ma) (ri ga ri ga) sa; ||"},
        {"restart", "sa ri ga ma pa | $ da ni Sa ni | $ da pa ma ga ri ||"},
    };
    for (const auto& [name, text] : pieces) {
        if (std::string_view(name) == "restart") {
            thaalam::setThaalamType(w.workspace().thaalam, thaalam::ThaalamType::Auto);
        }
        type(text);
        w.editor().select(static_cast<int>(std::string(text).find('|')) + 2, 0);
        w.grab().save(QString::fromLatin1(shots) + "/contour2-" + name + ".png");
        part->view().grab().save(QString::fromLatin1(shots) + "/contour2-" + name + "-view.png");
    }
}

} // namespace
} // namespace melodra::contour::view
