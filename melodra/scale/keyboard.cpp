/*
 * Lays out a one-octave keyboard and prints a melam's notes on it. Seventeen slots, one for each
 * swara variant, share thirteen keys, so names, spans and key indexes are parallel tables indexed
 * by slot. aapicdatainit works out where each slot's name goes for a given font; printKBD later
 * takes those places, asks GetNoteVals for the eight slots of a melam and prints just their names.
 * The places stay usable for any melam, as they depend only on font, screen and picture height.
 */
#include "keyboard.h"

#include "melam.h"
#include "melodra/common/numbers.h"

namespace melodra::scale {

namespace {

// White spans lie one pixel inside their keys: D starts at 16 + 27 + 1 = 44 and is 25 of 27 pixels
// wide. Change them together with the key measures below.
constexpr KeySpan kC{17, 25, false}, kD{44, 25, false}, kE{71, 25, false}, kF{98, 25, false},
    kG{125, 25, false}, kA{152, 25, false}, kB{179, 25, false}, kUpperC{206, 25, false};
constexpr KeySpan kCSharp{35, 16, true}, kDSharp{62, 16, true}, kFSharp{116, 16, true},
    kGSharp{143, 16, true}, kASharp{170, 16, true};

constexpr int kKeysLeft = 16;
constexpr int kKeysTop = 8;
constexpr int kWhiteKeyWidth = 27;
constexpr int kWhiteKeyHeight = 122;
constexpr int kBlackKeyHeight = 72;
constexpr int kWhiteKeys = 8;
constexpr int kBlackKeys = 5;
// Index of each slot's key in keyboardKeys().
constexpr std::array<int, kKeySlots> kSlotKeys = {0, 8,  1, 9,  1, 9,  2, 3, 10,
                                                  4, 11, 5, 12, 5, 12, 6, 7};

constexpr int kWhiteLabelBase = 121;
constexpr int kBlackLabelBase = 73;
constexpr int kBaseScale = 133;
constexpr int kLabelLiftTwips = 30;

} // namespace

const std::array<std::string, kKeySlots>& keySlotNames() {
    static const std::array<std::string, kKeySlots> names = {"sa", "ri", "ri", "ri", "ga", "ga",
                                                             "ga", "ma", "ma", "pa", "da", "da",
                                                             "da", "ni", "ni", "ni", "Sa"};
    return names;
}

const std::array<KeySpan, kKeySlots>& keySlotSpans() {
    // Two slots may share a key: slots 2 (ri) and 4 (ga) both lie on D, slots 3 and 5 both on D
    // sharp.
    static const std::array<KeySpan, kKeySlots> spans = {
        kC, kCSharp, kD, kDSharp, kD, kDSharp, kE, kF,     kFSharp,
        kG, kGSharp, kA, kASharp, kA, kASharp, kB, kUpperC};
    return spans;
}

const std::vector<KeyRect>& keyboardKeys() {
    static const std::vector<KeyRect> keys = [] {
        std::vector<KeyRect> result;
        result.reserve(kWhiteKeys + kBlackKeys);
        for (int k = 0; k < kWhiteKeys; ++k) {
            result.push_back(
                {kKeysLeft + k * kWhiteKeyWidth, kKeysTop, kWhiteKeyWidth, kWhiteKeyHeight, false});
        }
        // The black keys must follow the eight white ones, because kSlotKeys counts them from
        // index 8.
        for (const KeySpan& span : {kCSharp, kDSharp, kFSharp, kGSharp, kASharp}) {
            result.push_back({span.left, kKeysTop, span.width, kBlackKeyHeight, true});
        }
        return result;
    }();
    return keys;
}

const KeyRect& slotKey(int slot) {
    // Neither index is checked: slot must be 0 to 16.
    return keyboardKeys()[kSlotKeys[slot]];
}

KeyLabelPlaces aapicdatainit(const LabelMetrics& metrics, int pictureHeight) {
    const int height = metrics.textHeight();
    // At 15 twips per pixel the lift is 2 pixels.
    const double lift = kLabelLiftTwips / metrics.twipsPerPixel();
    KeyLabelPlaces places{};
    for (int slot = 0; slot < kKeySlots; ++slot) {
        const KeySpan& span = keySlotSpans()[slot];
        const int width = metrics.textWidth(keySlotNames()[slot]);
        const int base = span.black ? kBlackLabelBase : kWhiteLabelBase;
        LabelPlace& place = places[slot];
        place.left = span.left + (span.width - width) / 2;
        // With height 135, text height 13 and a lift of 2, a white key gives 135 * 121 / 133 - 15
        // = 107.8, so 108; a black key gives 59.1, so 59.
        place.top = static_cast<int>(
            roundHalfEven(static_cast<double>(pictureHeight) * base / kBaseScale - height - lift));
        place.width = width;
        place.height = height;
    }
    return places;
}

void printKBD(KeyboardPicture& picture, const KeyLabelPlaces& places, int melaNum,
              Messages& messages) {
    // Clearing comes before the melam is checked, so an invalid number leaves an empty picture and
    // not the notes of the previous melam.
    picture.clear();
    const auto slots = GetNoteVals(melaNum, messages);
    if (!slots) {
        return;
    }
    // Melam 29 yields slots 0, 2, 6, 7, 9, 11, 15 and 16, which are the white keys from C to C.
    for (int slot : *slots) {
        const LabelColour colour =
            keySlotSpans()[slot].black ? LabelColour::White : LabelColour::Black;
        picture.print(keySlotNames()[slot], places[slot], colour);
    }
}

} // namespace melodra::scale
