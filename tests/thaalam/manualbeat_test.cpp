/*
 * Covers the manual thaalam from the choice of instrument and pitch to the MIDI messages of a
 * stroke, and the way the menu and the dialog choice change the thaalam type. Choosing a menu item
 * changes the type first; confirm() then commits the stroke, while cancel() returns to the earlier
 * type. The automatic pattern stays stored throughout, so choosing Auto again can resume it.
 */
#include "melodra/thaalam/manualbeat.h"
#include "melodra/thaalam/manualdialog.h"
#include "melodra/thaalam/thaalammenu.h"

#include <gtest/gtest.h>

namespace melodra::thaalam {
namespace {

struct StrokeCase {
    int instrument;
    int pitch;
    int srIdx;
    std::string note;
    // Messages are packed with the status in the lowest byte. In 0x753090 that is 90 for note on,
    // then note 30, then velocity 75, all in hexadecimal.
    std::uint32_t programChange;
    std::uint32_t noteOn;
    std::uint32_t noteOff;
};

TEST(ManualStroke, MessagesFollowInstrumentPitchAndDrone) {
    const std::vector<StrokeCase> cases = {
        {kWood, 0, 0, "30", 0x73C0, 0x753090, 0x303080},  // Wood, Low, 1 kattai
        {kBell, 2, 2, "6E", 0x72C0, 0x756E90, 0x306E80},  // Bell, High, 2 kattai: 110
        {kBell, 2, 10, "72", 0x72C0, 0x757290, 0x307280}, // the highest drone: limited to 114
        {kDrum, 1, -3, "39", 0x75C0, 0x753990, 0x303980}, // lowest drone, medium
    };
    for (const StrokeCase& c : cases) {
        ThaalamSettings settings;
        setManualInstrument(settings, c.instrument, c.srIdx);
        // The note depends on instrument, pitch and drone together. In the third row the drone is
        // eight above the second row's, which would give 110 + 8 = 118, but the note stops at 114,
        // hexadecimal 72.
        setManualPitch(settings, c.pitch, c.srIdx);
        EXPECT_EQ(settings.manualBeatNote, c.note) << c.instrument << "/" << c.pitch;
        StrokeMessages m = strokeMessages(settings);
        EXPECT_EQ(m.programChange, c.programChange);
        EXPECT_EQ(m.noteOn, c.noteOn);
        EXPECT_EQ(m.noteOff, c.noteOff);
    }
}

TEST(ManualStroke, OutOfRangeChoicesAreLimitedToTheNearestEnd) {
    ThaalamSettings settings;
    setManualInstrument(settings, 7, 0);
    setManualPitch(settings, -1, 0);
    EXPECT_EQ(settings.manualInstrument, kDrum);
    EXPECT_EQ(settings.manualPitch, 0);
}

TEST(ManualDialog, OkStopsAutomaticBeatsAndAutoBringsBackThePattern) {
    ThaalamSettings settings;
    chooseThaalamItem(settings, ThaalamItem::Auto);
    ASSERT_EQ(settings.activeBeatCount, 8);
    chooseThaalamItem(settings, ThaalamItem::Manual);
    ManualThaalamChoice choice;
    choice.instrument = kWood;
    choice.pitch = 0;
    // The last argument is the drone pitch, which confirm() needs to work out the note.
    choice.confirm(settings, 0);
    EXPECT_EQ(settings.thaalamType, ThaalamType::Manual);
    EXPECT_EQ(settings.activeBeatCount, 0);
    EXPECT_EQ(checkedThaalamItem(settings), 1);
    EXPECT_EQ(settings.manualBeatProgram, "73");

    chooseThaalamItem(settings, ThaalamItem::Auto);
    EXPECT_EQ(settings.activeBeatCount, 8);
    EXPECT_EQ(settings.beatPattern[1], 2);
    EXPECT_EQ(checkedThaalamItem(settings), 0);
}

// None is chosen first so that the type to return to differs from the Manual that fresh settings
// start with. The choice object also drops its unconfirmed drum and shows Bell, High again.
TEST(ManualDialog, CancelRestoresTheTypeAndTheCommittedOptions) {
    ThaalamSettings settings;
    chooseThaalamItem(settings, ThaalamItem::None);
    chooseThaalamItem(settings, ThaalamItem::Manual);
    ManualThaalamChoice choice;
    choice.instrument = kDrum;
    choice.pitch = 1;
    choice.cancel(settings);
    EXPECT_EQ(settings.thaalamType, ThaalamType::None);
    EXPECT_EQ(choice.instrument, kBell);
    EXPECT_EQ(choice.pitch, 2);
    EXPECT_EQ(settings.manualBeatProgram, "72");
}

TEST(ThaalamMenu, NoThaalamThenAutoKeepsTheEarlierPattern) {
    ThaalamSettings settings;
    chooseThaalamItem(settings, ThaalamItem::None);
    EXPECT_EQ(settings.activeBeatCount, 0);
    EXPECT_EQ(checkedThaalamItem(settings), 2);
    EXPECT_STREQ(thaalamTypeName(settings.thaalamType), "None");
    chooseThaalamItem(settings, ThaalamItem::Auto);
    EXPECT_EQ(settings.previousThaalamType, ThaalamType::None);
    EXPECT_EQ(settings.patternLength, 8);
    EXPECT_EQ(settings.activeBeatCount, 8);
}

} // namespace
} // namespace melodra::thaalam
