/*
 * Checks that a mouse click on the contour view reports the block drawn under it. A hand-built
 * picture of two blocks goes into a shown view, and a spy on blockClicked collects the block
 * numbers that two clicks on the inner canvas produce. The picture has to be set before the
 * clicks, since it decides what lies under each point.
 */
#include "melodra/contour/view/contourview.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace melodra::contour::view {
namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "contourview_test";
    static char* argv[] = {name, nullptr};
    // Built on first use and never deleted. Qt refers to argc and argv for as long as the
    // application lives, so they are static too.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// sa ri ga ma, then a slide from pa down to ga, in two blocks.
ContourPicture samplePicture() {
    compiler::PlayData data;
    const std::vector<int> values = {154,  905, 2616, 512,  0,   2943, 512, 0,
                                     3270, 512, 0,    3488, 512, 149,  152, 905,
                                     3924, 400, 300,  3270, 512, 149,  139};
    std::copy(values.begin(), values.end(), data.tdata.begin());
    // Counting from 0, entry 14 is the 152 just after the first 149.
    data.blkDataStart[1] = 14;
    data.blks = 1;
    ContourPicture picture;
    picture.contour = contourOf(data, 11025);
    picture.saHz = 261.6;
    const std::vector<std::pair<const char*, double>> swaras = {
        {"sa", 0},   {"ri2", 204}, {"ga3", 386}, {"ma1", 498},
        {"pa", 702}, {"da2", 884}, {"ni3", 1088}};
    for (int octave = -1; octave <= 1; ++octave) {
        for (const auto& [name, cents] : swaras) {
            picture.guides.push_back({QString(name), cents + 1200.0 * octave});
        }
    }
    // 11025 * 512 / 1600 is 3528 samples, and four times that is 14112.
    picture.samplesPerAksharam = 11025 * 512 / 1600.0 * 4;
    picture.beatsPerCycle = 8;
    return picture;
}

TEST(ContourView, AClickNamesTheBlockUnderIt) {
    application();
    ContourView view;
    view.resize(700, 220);
    view.show();
    view.setPicture(samplePicture());
    // With block 1 current, the 0 expected from the first click can only come from where the click
    // landed.
    view.setCurrentBlock(1);
    view.setPlayPosition(9000);
    QSignalSpy clicked(&view, &ContourView::blockClicked);
    auto* canvas = view.findChild<QWidget*>("picContour");
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(60, 100));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 20, 100));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[0][0].toInt(), 0);
    EXPECT_EQ(clicked[1][0].toInt(), 1);
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        view.grab().save(QString(shots) + "/contour-view.png");
    }
}

} // namespace
} // namespace melodra::contour::view
