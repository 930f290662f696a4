/*
 * Drives the echo dialog without a window: a test shows it, edits its public fields or texts, and
 * ends with ok, cancel or restoreDefaults. The dialog works on the rig's echo settings and volume
 * position, so results are read back from the rig. Edits stay in the dialog until ok;
 * restoreDefaults takes effect by itself.
 */
#include "melodra/playback/echodialog.h"
#include "melodra/playback/volume.h"

#include <gtest/gtest.h>

namespace melodra::playback {
namespace {

// The dialog keeps hold of echo and position, which are therefore declared before it. Its callback
// captures this, so a rig must stay where it was made.
struct EchoRig {
    EchoSettings echo;
    int position = 0;
    std::vector<int> applied;
    EchoDialog dialog{echo, position, [this](int p) { applied.push_back(p); }};
};

TEST(EchoDialog, TurningEchoOnAndOffMovesTheVolumeWithinTheBar) {
    const struct {
        int start;
        int on;
        // Echo on moves the position by -12000 and off by +12000. From -25000 the first step would
        // reach -37000 and is held at -32767, so switching off ends at -20767 and not at the
        // start.
        int off;
    } cases[] = {{-25000, -32767, -20767}, {0, -12000, 0}, {30000, 18000, 30000}};
    for (const auto& c : cases) {
        EchoRig rig;
        rig.echo.echoCount = 0;
        rig.position = c.start;
        rig.dialog.show();
        EXPECT_FALSE(rig.dialog.echoOn);
        rig.dialog.echoOn = true;
        rig.dialog.ok();
        EXPECT_EQ(rig.position, c.on);
        EXPECT_EQ(rig.echo.echoCount, 4);
        rig.dialog.show();
        rig.dialog.echoOn = false;
        rig.dialog.ok();
        EXPECT_EQ(rig.position, std::min(c.off, kVolumeBottom));
        // One call for each ok, in order, with the position already held to the bar.
        EXPECT_EQ(rig.applied, (std::vector<int>{c.on, rig.position}));
    }
}

TEST(EchoDialog, TextsAreHeldToTheirBars) {
    EchoRig rig;
    rig.dialog.show();
    const struct {
        const char* typed;
        const char* shown;
        int bar;
    } delays[] = {{"500", "400", 400}, {"0", "1", 1}, {"abc", "1", 1}, {"120", "120", 120}};
    for (const auto& c : delays) {
        rig.dialog.delayTextChanged(c.typed);
        EXPECT_EQ(rig.dialog.delayText, c.shown) << c.typed;
        EXPECT_EQ(rig.dialog.delayBar, c.bar) << c.typed;
    }
    const struct {
        const char* typed;
        const char* shown;
        int bar;
    } strengths[] = {{"150", "100", 100}, {"-5", "0", 0}, {"x", "x", 0}, {"40", "40", 40}};
    for (const auto& c : strengths) {
        rig.dialog.strengthTextChanged(1, c.typed);
        EXPECT_EQ(rig.dialog.strengthTexts[1], c.shown) << c.typed;
        EXPECT_EQ(rig.dialog.strengthBars[1], c.bar) << c.typed;
    }
    // The last entries of both tables are what ok stores: 40 becomes 0.4, and 120 ms at 11.025
    // samples per ms is 1323.
    rig.dialog.ok();
    EXPECT_EQ(rig.echo.echoStrengths[1], 0.4F);
    EXPECT_EQ(rig.echo.echoDelays[0], 1323);
    EXPECT_EQ(rig.echo.echoDelayMs, 120);
}

TEST(EchoDialog, RestoreDefaultsSetsEighteenForTheSecondTapAndTakesEffect) {
    EchoRig rig;
    rig.echo.echoCount = 0;
    rig.dialog.show();
    EXPECT_EQ(rig.dialog.strengthTexts[1], "16") << "the start value";
    // This delay must be thrown away: the 827 samples expected below belong to 75 ms.
    rig.dialog.delayTextChanged("300");
    rig.dialog.restoreDefaults();
    EXPECT_EQ(rig.echo.echoCount, 4);
    EXPECT_EQ(rig.echo.echoStrengths, (std::array<float, 5>{0.25F, 0.18F, 0.1F, 0.05F, 0.03F}));
    EXPECT_EQ(rig.echo.echoDelays[4], 827);
    EXPECT_EQ(rig.position, -12000) << "echo came on";
}

TEST(EchoDialog, CancelKeepsTheSettingsAndTheNextShowingReadsThemAgain) {
    EchoRig rig;
    rig.echo.echoCount = 0;
    rig.dialog.show();
    rig.dialog.echoOn = true;
    rig.dialog.strengthTextChanged(0, "90");
    rig.dialog.cancel();
    // Cancel puts the dialog's own field back at once, before the next show.
    EXPECT_FALSE(rig.dialog.echoOn);
    EXPECT_EQ(rig.echo.echoStrengths[0], 0.25F);
    rig.dialog.show();
    EXPECT_EQ(rig.dialog.strengthTexts[0], "25");
    EXPECT_TRUE(rig.applied.empty());
}

} // namespace
} // namespace melodra::playback
