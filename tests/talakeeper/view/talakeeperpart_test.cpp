#include "melodra/talakeeper/view/talakeeperpart.h"
#include "melodra/thaalam/patterns.h"
#include "support/keyboard_walk.h"
#include "workspace/view/window_fixture.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cstdlib>
#include <gtest/gtest.h>

namespace melodra::talakeeper::view {
namespace {

using workspace::view::MainWindow;

// The main window with the keeper wired in under a Practice menu.
class TalaKeeperPartTest : public workspace::view::testing::WindowTest {
  protected:
    MainWindow& runWithKeeper() {
        MainWindow& w = run();
        w.resize(1000, 700);
        auto* practice = w.menuBar()->addMenu(QStringLiteral("Practi&ce"));
        practice->setObjectName("mnuPractice");
        part = &attachTalaKeeper(w);
        return w;
    }
    QAction* entry() const { return WindowTest::entry("mnuTalaKeeper"); }

    // A play of rests, a block each: the keeper counts the beat grid alone.
    void playARest(int talaIndex, int jathi, int nadai, thaalam::ThaalamType type) {
        workspace::Workspace& w = window->workspace();
        thaalam::ThaalamSettings& t = w.thaalam;
        thaalam::setThaalamType(t, type);
        t.talaIndex = talaIndex;
        t.jathi = jathi;
        t.nadai = nadai;
        thaalam::setPattern(t, thaalam::expandPattern(thaalam::talaPatterns()[talaIndex], jathi));
        thaalam::setThaalamType(t, type);
        t.samplesPerAksharam = thaalam::samplesPerAksharam(32, nadai);
        constexpr int kBlocks = 20;
        for (int b = 0; b < kBlocks; ++b) {
            const int rest[] = {150, 14000, 149};
            std::copy(std::begin(rest), std::end(rest), w.data.tdata.begin() + 3 * b);
            w.data.blkDataStart[static_cast<std::size_t>(b)] = 3 * b;
        }
        w.data.tdata[3 * kBlocks] = 139;
        w.data.blks = kBlocks - 1;
        w.data.dataLen = 3 * kBlocks + 1;
    }

    TalaKeeperPart* part = nullptr;
};

TEST_F(TalaKeeperPartTest, HiddenAtStartItChangesNothingInTheWindow) {
    MainWindow& bare = run();
    bare.resize(1000, 700);
    QRect editor = bare.controls().txtComp->geometry();
    QSize area = bare.centralArea()->size();

    MainWindow& w = runWithKeeper();
    ASSERT_NE(entry(), nullptr);
    EXPECT_TRUE(w.findChild<QMenu*>("mnuPractice")->actions().contains(entry()));
    EXPECT_TRUE(entry()->isCheckable());
    EXPECT_FALSE(entry()->isChecked());
    EXPECT_TRUE(part->dock().isHidden());
    EXPECT_EQ(w.controls().txtComp->geometry(), editor);
    EXPECT_EQ(w.centralArea()->size(), area);
}

TEST_F(TalaKeeperPartTest, ShownItCountsThePlayAndRestsAfterIt) {
    MainWindow& w = runWithKeeper();
    w.show();
    playARest(4, 4, 4, thaalam::ThaalamType::Auto);
    entry()->trigger();
    EXPECT_FALSE(part->dock().isHidden());
    EXPECT_EQ(part->view().shape().name, "Chathusra-jathi Thriputa");
    EXPECT_FALSE(part->view().position().running);

    struct Case {
        std::int64_t sample;
        int beat;
        int avartanam;
        int subBeat;
    };
    const Case cases[] = {{0, 1, 1, 0},         {14111, 1, 1, 3},
                          {14112, 2, 1, 0},     {14112 * 5 + 3528, 6, 1, 1},
                          {14112 * 8, 1, 2, 0}, {14112 * 19, 4, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        w.hooks().soundingSample(c.sample);
        const TalaPosition& p = part->view().position();
        EXPECT_TRUE(p.running);
        EXPECT_EQ(p.aksharam + 1, c.beat);
        EXPECT_EQ(p.avartanam, c.avartanam);
        EXPECT_EQ(p.subBeat, c.subBeat);
    }
    // A loop's repeat counts on from the pass before, as the beat clock does: the pass is 20
    // rests of 96468 samples.
    w.hooks().soundingSample(100);
    EXPECT_EQ(part->view().position().avartanam, (1929375 + 100) / 14112 / 8 + 1);
    EXPECT_EQ(part->view().position().aksharam, (1929375 + 100) / 14112 % 8);
    w.hooks().soundingSample(-1);
    EXPECT_FALSE(part->view().position().running);

    // The close button of the dock clears the entry.
    part->dock().close();
    EXPECT_FALSE(entry()->isChecked());
}

// Between plays a new tala shows as soon as the workspace announces it.
TEST_F(TalaKeeperPartTest, AnAnnouncedThaalamChangeRedrawsAtOnce) {
    MainWindow& w = runWithKeeper();
    w.show();
    playARest(4, 4, 4, thaalam::ThaalamType::Auto);
    entry()->trigger();
    ASSERT_EQ(part->view().shape().name, "Chathusra-jathi Thriputa");
    playARest(2, 4, 4, thaalam::ThaalamType::Auto);
    w.workspace().announce(workspace::Change::Thaalam);
    EXPECT_EQ(part->view().shape().name, "Chathusra-jathi Roopaka");
}

// With Manual thaalam no beats sound, and the keeper counts the tala of the settings (those
// the loaded file gave) on the same grid.
TEST_F(TalaKeeperPartTest, WithManualThaalamItCountsTheFilesTala) {
    MainWindow& w = runWithKeeper();
    w.show();
    playARest(2, 4, 4, thaalam::ThaalamType::Manual);
    entry()->trigger();
    EXPECT_EQ(part->view().shape().name, "Chathusra-jathi Roopaka");
    w.hooks().soundingSample(14112 * 7);
    EXPECT_TRUE(part->view().position().running);
    EXPECT_EQ(part->view().position().aksharam + 1, 2);
    EXPECT_EQ(part->view().position().avartanam, 2);
}

// Screenshots of the keeper in mid-play, written where MELODRA_SCREENSHOTS names a folder.
TEST_F(TalaKeeperPartTest, DrawsEachTalaInMidPlay) {
    struct Shot {
        const char* file;
        int talaIndex;
        int jathi;
        int nadai;
        std::int64_t aksharams;
    };
    const Shot shots[] = {{"adi.png", 4, 4, 4, 13},
                          {"rupaka.png", 2, 4, 4, 9},
                          {"misra_chapu.png", 8, 7, 2, 10},
                          {"khanda_thriputa.png", 4, 5, 3, 16}};
    MainWindow& w = runWithKeeper();
    w.show();
    for (const Shot& shot : shots) {
        playARest(shot.talaIndex, shot.jathi, shot.nadai, thaalam::ThaalamType::Auto);
        entry()->setChecked(true);
        w.hooks().soundingSample(0);
        auto spacing = static_cast<std::int64_t>(w.workspace().thaalam.samplesPerAksharam);
        w.hooks().soundingSample(shot.aksharams * spacing + spacing / 2);
        const TalaPosition& p = part->view().position();
        EXPECT_TRUE(p.running);
        EXPECT_EQ(p.aksharam, shot.aksharams % part->view().shape().aksharams);
        QPixmap picture = part->view().grab();
        EXPECT_FALSE(picture.isNull());
        if (const char* to = std::getenv("MELODRA_SCREENSHOTS")) {
            picture.save(QString::fromUtf8(to) + "/" + shot.file);
            QApplication::processEvents();
            w.grab().save(QString::fromUtf8(to) + "/window_" + shot.file);
        }
        w.hooks().soundingSample(-1);
    }
}

// The entry and the dock are worked from the keyboard as the rest of the window is.
TEST_F(TalaKeeperPartTest, TheEntryAndTheDockAreReachedFromTheKeyboard) {
    MainWindow& w = runWithKeeper();
    w.show();
    entry()->trigger();
    ASSERT_FALSE(part->dock().isHidden());
    QApplication::setActiveWindow(&w);
    w.focusEditor();
    melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(w);
    for (const std::string& gap : walk.gaps) {
        ADD_FAILURE() << gap;
    }
    EXPECT_NE(std::find(walk.menuReach.begin(), walk.menuReach.end(), entry()),
              walk.menuReach.end());
    for (const std::string& gap : melodra::testing::invisibleFocus(walk.tabChain)) {
        ADD_FAILURE() << gap;
    }
}

} // namespace
} // namespace melodra::talakeeper::view
