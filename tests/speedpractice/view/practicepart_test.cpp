#include "melodra/speedpractice/view/practicepart.h"
#include "melodra/workspace/view/mainwindow.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::speedpractice::view {
namespace {

class SpeedPracticeWindow : public melodra::testing::MainWindowTest {};

TEST_F(SpeedPracticeWindow, TheMenuEntriesShapeEveryPlayOfTheWindow) {
    workspace::view::MainWindow& window = build();
    QMenu* practice = window.menuBar()->addMenu(QStringLiteral("Practi&ce"));
    practice->setObjectName("mnuPractice");
    PracticePart& part = attachSpeedPractice(window);

    auto* second = window.findChild<QAction*>("mnuKalam2");
    auto* countIn = window.findChild<QAction*>("mnuCountIn");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(countIn, nullptr);
    ASSERT_NE(window.findChild<QAction*>("mnuSpeedUp"), nullptr);
    EXPECT_TRUE(window.findChild<QAction*>("mnuKalam1")->isChecked());
    EXPECT_FALSE(countIn->isChecked()) << "off by default";
    EXPECT_TRUE(practice->actions().contains(countIn));

    second->trigger();
    countIn->trigger();
    EXPECT_EQ(part.settings().kalam, 2);
    EXPECT_TRUE(part.settings().countIn);
    part.setSpeedUp(SpeedUp{4, 112});
    EXPECT_TRUE(window.findChild<QAction*>("mnuSpeedUp")->isChecked());

    compiler::PlayData data;
    const int values[] = {151, 905, 2616, 1024, 149, 139};
    std::copy(std::begin(values), std::end(values), data.tdata.begin());
    data.blkDataStart[1] = 5;
    thaalam::ThaalamSettings thaalam;
    auto& hooks = window.hooks();
    ASSERT_TRUE(hooks.shapePlay && hooks.shapeRepeat && hooks.playShaped);
    EXPECT_EQ(hooks.shapePlay(data, thaalam), 8);
    EXPECT_EQ(data.tdata[24 + 3], 512);
    EXPECT_TRUE(hooks.shapeRepeat(data, thaalam));
    EXPECT_EQ(data.tdata[3], 512 * 100 / 104);
    hooks.playShaped(thaalam);
    EXPECT_EQ(thaalam.samplesPerAksharam, 14112.0F);
}

} // namespace
} // namespace melodra::speedpractice::view
