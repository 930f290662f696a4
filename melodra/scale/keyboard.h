#pragma once

#include "melodra/common/messages.h"

#include <array>
#include <string>
#include <vector>

namespace melodra::scale {

// The keyboard picture of the melam-by-notes frame: one octave from C to the next C.
inline constexpr int kKeyboardWidth = 258;
inline constexpr int kKeyboardHeight = 135;
inline constexpr int kKeySlots = 17;

struct KeySpan {
    int left;
    int width;
    bool black;
};

// The name of each of the seventeen key slots ("sa", "ri", ... "Sa") and the span of its key.
const std::array<std::string, kKeySlots>& keySlotNames();
const std::array<KeySpan, kKeySlots>& keySlotSpans();

// The keys as the picture draws them; every label's span lies on its key.
struct KeyRect {
    int left;
    int top;
    int width;
    int height;
    bool black;
};
const std::vector<KeyRect>& keyboardKeys(); // the eight white keys, then the five black ones
// The key that carries a slot's label.
const KeyRect& slotKey(int slot);

// What the positions of the note labels depend on: the picture's font and the screen.
class LabelMetrics {
  public:
    virtual ~LabelMetrics() = default;
    virtual int textWidth(const std::string& text) const = 0;
    virtual int textHeight() const = 0;
    virtual double twipsPerPixel() const = 0;
};

struct LabelPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
using KeyLabelPlaces = std::array<LabelPlace, kKeySlots>;

// Each slot's name centred on its key span, its top 121/133 (white keys) or 73/133 (black keys)
// down the picture, less the text height and 30 twips.
KeyLabelPlaces aapicdatainit(const LabelMetrics& metrics, int pictureHeight = kKeyboardHeight);

enum class LabelColour { Black, White };

// The picture as printKBD draws on it.
class KeyboardPicture {
  public:
    virtual ~KeyboardPicture() = default;
    virtual void clear() = 0;
    virtual void print(const std::string& text, const LabelPlace& place, LabelColour colour) = 0;
};

// Prints the eight notes of a melam on their keys: black on white keys, white on black keys.
// A melam outside 1..72 prints nothing after the "invalid melanum" message.
void printKBD(KeyboardPicture& picture, const KeyLabelPlaces& places, int melaNum,
              Messages& messages);

} // namespace melodra::scale
