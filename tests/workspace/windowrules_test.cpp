#include "melodra/workspace/windowrules.h"

#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

// A title bar of 28 pixels and borders of 4, on screens whose top panel takes 28 pixels.
constexpr Margins kFrame{4, 28, 4, 4};

// The start-up size and the centred corner, then the frame kept on the work area.
Placement started(Box workArea, Size screen) {
    Size inner = startWindowSize(workArea.left + workArea.width, workArea.top + workArea.height);
    return frameOnWorkArea(workArea, kFrame, inner, centredWindow(screen, inner));
}

TEST(WindowPlacement, TheWholeFrameStaysOnTheWorkArea) {
    struct Case {
        const char* what;
        Box workArea;
        Size screen;
    } const cases[] = {
        {"1280 x 800 with a top panel", {0, 28, 1280, 772}, {1280, 800}},
        {"1366 x 768 with a top panel", {0, 28, 1366, 740}, {1366, 768}},
        {"1366 x 768 with a bottom panel", {0, 0, 1366, 740}, {1366, 768}},
        {"1280 x 800, no panel", {0, 0, 1280, 800}, {1280, 800}},
        {"1024 x 600 netbook", {0, 0, 1024, 600}, {1024, 600}},
        {"right-hand screen", {1920, 0, 1366, 768}, {1366, 768}},
    };
    for (const Case& c : cases) {
        Placement p = started(c.workArea, c.screen);
        int outerWidth = p.inner.width + kFrame.left + kFrame.right;
        int outerHeight = p.inner.height + kFrame.top + kFrame.bottom;
        EXPECT_GE(p.corner.left, c.workArea.left) << c.what;
        EXPECT_GE(p.corner.top, c.workArea.top) << c.what << ": the title bar is above the area";
        EXPECT_LE(p.corner.left + outerWidth, c.workArea.left + c.workArea.width) << c.what;
        EXPECT_LE(p.corner.top + outerHeight, c.workArea.top + c.workArea.height) << c.what;
    }
}

TEST(WindowPlacement, TheSpecifiedCornerAndSizeStayWhenTheyFit) {
    Box workArea{0, 0, 1920, 1040};
    Size inner = startWindowSize(1920, 1040);
    Point wanted = centredWindow({1920, 1080}, inner);
    EXPECT_EQ(frameOnWorkArea(workArea, kFrame, inner, wanted), (Placement{wanted, inner}));
    EXPECT_EQ(frameOnWorkArea(workArea, Margins{}, inner, wanted), (Placement{wanted, inner}));
}

TEST(WindowPlacement, AFrameTooTallLosesInnerHeightAndStartsAtTheAreasTop) {
    Placement p = frameOnWorkArea({0, 28, 1366, 740}, kFrame, {1150, 740}, {108, 0});
    EXPECT_EQ(p, (Placement{{108, 28}, {1150, 740 - 32}}));
}

} // namespace
} // namespace melodra::workspace
