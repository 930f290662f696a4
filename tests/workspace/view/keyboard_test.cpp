#include "melodra/workspace/view/lessonspanel.h"
#include "melodra/workspace/view/names.h"
#include "support/keyboard_walk.h"
#include "window_fixture.h"

#include <QSignalSpy>
#include <cstdlib>

namespace melodra::workspace::view::testing {
namespace {

using KeyboardTest = WindowTest;

MainWindow& shown(MainWindow& w) {
    const Controls& c = w.controls();
    // Shown where the output offers a volume control; the tempo box is enabled once idle.
    c.scrVol->show();
    c.fraTone->show();
    w.show();
    QApplication::setActiveWindow(&w);
    w.focusEditor();
    return w;
}

TEST_F(KeyboardTest, EveryMenuAndControlIsReachedFromTheKeyboard) {
    MainWindow& w = shown(run());
    melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(w);
    EXPECT_TRUE(walk.gaps.empty()) << melodra::testing::lines(walk.gaps);
    // The walk went through the menus and round the controls.
    EXPECT_GT(walk.menuReach.size(), 30U);
    EXPECT_GT(walk.tabChain.size(), 40U);
    for (QWidget* control :
         {static_cast<QWidget*>(w.controls().picPl[0]), static_cast<QWidget*>(w.controls().imgNew),
          static_cast<QWidget*>(w.controls().optTone[0])}) {
        EXPECT_NE(std::find(walk.tabChain.begin(), walk.tabChain.end(), control),
                  walk.tabChain.end())
            << control->objectName().toStdString();
    }
}

TEST_F(KeyboardTest, SpacePressesEveryButtonTabReaches) {
    MainWindow& w = shown(run());
    std::vector<QWidget*> chain = melodra::testing::walkByKeyboard(w).tabChain;
    int buttons = 0;
    for (QWidget* control : chain) {
        if (control->metaObject()->indexOfSignal("clicked()") < 0 || !control->isVisible()) {
            continue;
        }
        control->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(control, SIGNAL(clicked()));
        QTest::keyClick(control, Qt::Key_Space);
        EXPECT_EQ(clicks.size(), 1) << control->objectName().toStdString();
        ++buttons;
        // The Veena Tone button closes its panel again and again; the panel's choices too.
        w.controls().fraTone->show();
    }
    EXPECT_GT(buttons, 35);
}

TEST_F(KeyboardTest, EveryControlShowsAFrameWhileItHasTheFocus) {
    MainWindow& w = shown(run());
    std::vector<QWidget*> chain = melodra::testing::walkByKeyboard(w).tabChain;
    EXPECT_TRUE(melodra::testing::invisibleFocus(chain).empty())
        << melodra::testing::lines(melodra::testing::invisibleFocus(chain));
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        const Controls& c = w.controls();
        for (QWidget* control :
             {static_cast<QWidget*>(c.picPl[0]), static_cast<QWidget*>(c.chkLoop),
              static_cast<QWidget*>(c.cmdSwar[7]), static_cast<QWidget*>(c.imgDur[1]),
              static_cast<QWidget*>(c.scrVol), static_cast<QWidget*>(c.imgOpen),
              static_cast<QWidget*>(c.txtTempo), static_cast<QWidget*>(c.optTone[1])}) {
            control->setFocus(Qt::TabFocusReason);
            QRect around =
                QRect(control->mapTo(&w, QPoint(0, 0)), control->size()).adjusted(-12, -12, 12, 12);
            w.grab(around).save(QStringLiteral("%1/focus-%2.png")
                                    .arg(QString::fromLocal8Bit(shots), control->objectName()));
        }
    }
}

// The lessons panel's links are on the way of Tab and framed as the window's other controls.
TEST_F(KeyboardTest, TheLessonsPanelsLinksAreReachedAndFramed) {
    MainWindow& w = shown(run());
    LessonsPanel* panel = attachLessonsPanel(w);
    entry(numbered(menu::kLessonPrefix, 1))->trigger();
    ASSERT_TRUE(panel->isVisible());
    w.focusEditor();
    melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(w);
    EXPECT_TRUE(walk.gaps.empty()) << melodra::testing::lines(walk.gaps);
    EXPECT_NE(std::find(walk.tabChain.begin(), walk.tabChain.end(), panel->lessonLabel(4)),
              walk.tabChain.end());
    EXPECT_TRUE(melodra::testing::invisibleFocus(walk.tabChain).empty())
        << melodra::testing::lines(melodra::testing::invisibleFocus(walk.tabChain));
}

// The Veena Tone button gives the keys to the choices; a choice gives them back.
TEST_F(KeyboardTest, TheVeenaToneIsChosenFromTheKeyboard) {
    MainWindow& w = run();
    w.show();
    QApplication::setActiveWindow(&w);
    const Controls& c = w.controls();
    c.cmdTone->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.cmdTone, Qt::Key_Space);
    ASSERT_TRUE(c.fraTone->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), c.optTone[0]);
    QTest::keyClick(c.optTone[0], Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.workspace().veenaTone, 1);
    EXPECT_TRUE(c.fraTone->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), c.cmdTone);
    QTest::keyClick(c.cmdTone, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), c.optTone[1]);
    QTest::keyClick(c.optTone[1], Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.workspace().veenaTone, 1);
    EXPECT_TRUE(c.fraTone->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), c.cmdTone);
}

} // namespace
} // namespace melodra::workspace::view::testing
