/*
 * Checks where the note labels of the piano picture are placed and which labels a melam puts
 * there. Places are worked out once from the font metrics, for each slot, and printKBD then picks
 * eight of them through the slots that GetNoteVals returns. There are more slots than keys,
 * because two different notes can fall on one key, so the tests compare both with the key and with
 * the slot's own span. Fake metrics and a recording picture take the place of a screen.
 */
#include "melodra/scale/keyboard.h"
#include "scale_fakes.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace melodra::scale {
namespace {

using melodra::testing::FakeMessages;
using testing::FakeMetrics;
using testing::FakePicture;

// The key under each of the seventeen slots, as a keyboard player names it.
const char* keyName(int slot) {
    // Seventeen slots share thirteen keys: D is slot 2 and slot 4, D# is 3 and 5, A is 11 and 13,
    // A# is 12 and 14. The index is not checked, so it has to be 0 to 16.
    static const char* names[kKeySlots] = {"C", "C#", "D", "D#", "D", "D#", "E", "F",      "F#",
                                           "G", "G#", "A", "A#", "A", "A#", "B", "upper C"};
    return names[slot];
}

// Edges may touch: a label that ends exactly at the key's border still counts as inside.
bool inside(const LabelPlace& place, const KeyRect& key) {
    return place.left >= key.left && place.left + place.width <= key.left + key.width &&
           place.top >= key.top && place.top + place.height <= key.top + key.height;
}

TEST(Keyboard, LabelPlacesFollowTheFontAndLieOnTheirKeys) {
    const KeyLabelPlaces places = aapicdatainit(FakeMetrics{});
    for (int slot = 0; slot < kKeySlots; ++slot) {
        const LabelPlace& place = places[slot];
        const KeySpan& span = keySlotSpans()[slot];
        SCOPED_TRACE(slot);
        EXPECT_EQ(place.width, 12);
        EXPECT_EQ(place.height, 13);
        // Centred on the span: equal room left and right, give or take the odd pixel.
        EXPECT_LE(std::abs((place.left - span.left) -
                           (span.left + span.width - place.left - place.width)),
                  1);
        // 121/133 or 73/133 of 135 pixels, less 13 for the text and 2 for 30 twips.
        EXPECT_EQ(place.top, span.black ? 59 : 108);
        // The span fixes the horizontal place only, so the whole label is also held against the
        // rectangle of the key.
        EXPECT_TRUE(inside(place, slotKey(slot)));
        EXPECT_EQ(slotKey(slot).black, span.black);
    }
    // Every white label sits below the black keys, where the white key shows.
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (!keySlotSpans()[slot].black) {
            // Takes the last entry of the key list as a black key, so this check depends on the
            // list ending with one.
            EXPECT_GE(places[slot].top, keyboardKeys().back().top + keyboardKeys().back().height);
        }
    }
}

TEST(Keyboard, ATallerFontOnAHighDensityScreenMovesTheLabelsUp) {
    class Large : public FakeMetrics {
        int textHeight() const override { return 20; }
        double twipsPerPixel() const override { return 7.5; }
    };
    const KeyLabelPlaces places = aapicdatainit(Large{});
    // The 4 is 30 twips at 7.5 twips a pixel, against 2 pixels at the normal 15. The results are
    // rounded: 98.82 becomes 99 and 50.10 becomes 50.
    EXPECT_EQ(places[0].top, 99); // 122.82 - 20 - 4
    EXPECT_EQ(places[1].top, 50); // 74.10 - 20 - 4
}

TEST(Keyboard, PrintKbdPutsEachMelamsNotesOnItsKeys) {
    struct Case {
        int melam;
        std::vector<std::string> keys;
        std::vector<LabelColour> colours;
    };
    constexpr auto B = LabelColour::Black;
    constexpr auto W = LabelColour::White;
    const Case cases[] = {
        {29, {"C", "D", "E", "F", "G", "A", "B", "upper C"}, {B, B, B, B, B, B, B, B}},
        {1, {"C", "C#", "D", "F", "G", "G#", "A", "upper C"}, {B, W, B, B, B, W, B, B}},
        {15, {"C", "C#", "E", "F", "G", "G#", "B", "upper C"}, {B, W, B, B, B, W, B, B}},
        {22, {"C", "D", "D#", "F", "G", "A", "A#", "upper C"}, {B, B, W, B, B, B, W, B}},
        {72, {"C", "D#", "E", "F#", "G", "A#", "B", "upper C"}, {B, W, B, W, B, W, B, B}},
    };
    const KeyLabelPlaces places = aapicdatainit(FakeMetrics{});
    const std::vector<std::string> notes = {"sa", "ri", "ga", "ma", "pa", "da", "ni", "Sa"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.melam);
        FakePicture picture;
        FakeMessages messages;
        printKBD(picture, places, c.melam, messages);
        EXPECT_EQ(picture.clears, 1);
        ASSERT_EQ(picture.texts(), notes);
        // The dereference is allowed because each melam in the table lies within 1 to 72; outside
        // that range the optional is empty. For melam 29 the slots 0, 2, 6, 7, 9, 11, 15, 16 read
        // as C D E F G A B upper C.
        const auto slots = *GetNoteVals(c.melam, messages);
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const auto& print = picture.prints[k];
            EXPECT_EQ(keyName(slots[k]), c.keys[k]) << notes[k];
            EXPECT_EQ(print.colour, c.colours[k]) << notes[k];
            EXPECT_TRUE(inside(print.place, slotKey(slots[k]))) << notes[k];
            // Lying on the right key is not enough: melam 1 has ga on D through slot 4 and melam
            // 29 has ri on D through slot 2, and each label must stay in its own slot's span.
            const KeySpan& span = keySlotSpans()[slots[k]];
            EXPECT_GE(print.place.left, span.left) << notes[k];
            EXPECT_LE(print.place.left + print.place.width, span.left + span.width) << notes[k];
        }
        EXPECT_TRUE(messages.entries.empty());
    }
}

TEST(Keyboard, AnInvalidMelamClearsThePictureAndPrintsNothing) {
    const KeyLabelPlaces places = aapicdatainit(FakeMetrics{});
    for (int melam : {0, 73}) {
        FakePicture picture;
        // An old label is put there first, to show that a refused melam also removes what an
        // earlier one printed.
        picture.print("old", {}, LabelColour::Black);
        FakeMessages messages;
        printKBD(picture, places, melam, messages);
        EXPECT_EQ(picture.clears, 1);
        EXPECT_TRUE(picture.prints.empty());
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"invalid melanum"});
    }
}

} // namespace
} // namespace melodra::scale
