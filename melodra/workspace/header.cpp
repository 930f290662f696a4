/*
 * Builds the header of a notation file and reads it back in two layouts. readHeaderItems takes
 * items until one is missing, checkHeader tests the numbers, and bodyOffset uses both results to
 * find the start of the text. That offset comes from fixed widths and not from where the reader
 * stopped, so a change to the layout in headerText must change the width constants too.
 */
#include "header.h"

#include "itemreader.h"
#include "melodra/scale/melam.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace melodra::workspace {

namespace {

constexpr long long kFirstInvalidMelamNumber = 322033;
constexpr int kMaxTempo = 100;

constexpr long long kShort = std::numeric_limits<short>::max();
constexpr long long kLong = std::numeric_limits<int>::max();

// A number in a field of the given width, with leading zeros.
std::string field(int value, int width) {
    // A minus sign takes one place, so width 2 holds -9 to 99 and width 3 holds -99 to 999. At
    // width 3, 7 becomes "007" and 1200 becomes "999".
    int high = width == 2 ? 99 : 999;
    int low = width == 2 ? -9 : -99;
    char text[8];
    std::snprintf(text, sizeof text, "%0*d", width, std::clamp(value, low, high));
    return text;
}

// Keeps each element to one character, which the offset of the text relies on.
int patternDigit(int element) {
    return (element >= 0 && element <= 9) ? element : 0;
}

} // namespace

std::string headerText(const HeaderValues& values) {
    // With a seven-digit melaStr, 31 bytes come before the pattern and the closing quote and blank
    // add 2, which makes the 33 of kCurrentHeaderBytes.
    std::string header = "999999 0 " + values.melaStr + " " + field(values.tempo, 3) + " " +
                         field(values.nadai, 2) + " " + field(values.jathi, 2) + " " +
                         field(values.talaIndex, 2) + " \"";
    for (int element : values.pattern) {
        header += static_cast<char>('0' + patternDigit(element));
    }
    return header + "\" ";
}

HeaderItems readHeaderItems(std::string_view file) {
    HeaderItems items;
    ItemReader reader(file);
    std::optional<double> a = reader.number();
    std::optional<double> b = a ? reader.number() : std::nullopt;
    if (!b) {
        return items;
    }
    // Without the marker these two items are the whole header: the melam number and the tempo.
    if (wholeItem(*a, -kLong, kLong) != kCurrentFormatMarker) {
        items.melamNumber = wholeItem(*a, -kLong, kLong);
        items.tempo = wholeItem(*b, -kShort - 1, kShort);
        items.complete = true;
        return items;
    }
    items.currentFormat = true;
    // The second item, written as 0, is read past and not tested.
    std::optional<double> melam = reader.number();
    std::optional<double> tempo = melam ? reader.number() : std::nullopt;
    if (!tempo) {
        return items;
    }
    items.melamNumber = wholeItem(*melam, -kLong, kLong);
    items.tempo = wholeItem(*tempo, -kShort - 1, kShort);
    // If the file ends among these, the values already read stay set while complete remains false.
    for (std::optional<int>* value : {&items.nadai, &items.jathi, &items.talaIndex}) {
        std::optional<double> read = reader.number();
        if (!read) {
            return items;
        }
        *value = static_cast<int>(wholeItem(*read, -kShort - 1, kShort));
    }
    std::optional<std::string> pattern = reader.quoted();
    if (!pattern) {
        return items;
    }
    items.patternText = *pattern;
    items.complete = true;
    return items;
}

std::string candidateCode(long long melamNumber) {
    char text[24];
    std::snprintf(text, sizeof text, "%07lld", melamNumber);
    return text;
}

HeaderCheck checkHeader(const HeaderItems& items) {
    if (items.melamNumber == 0 || items.melamNumber >= kFirstInvalidMelamNumber) {
        return HeaderCheck::InvalidMelamNumber;
    }
    if (items.tempo == 0 || items.tempo > kMaxTempo) {
        return HeaderCheck::InvalidTempo;
    }
    // A negative number has no seven-digit code, whatever its digits.
    if (items.melamNumber < 0) {
        return HeaderCheck::InvalidMelamCode;
    }
    int melam = scale::VariantsToMelam(candidateCode(items.melamNumber));
    if (melam < 1 || melam > 72) {
        return HeaderCheck::InvalidMelamCode;
    }
    return HeaderCheck::Passed;
}

std::size_t bodyOffset(const HeaderItems& items, HeaderCheck check) {
    if (check != HeaderCheck::Passed) {
        return 0;
    }
    // A current header with a pattern of 8 characters puts the text at 33 + 8 = 41.
    return items.currentFormat ? kCurrentHeaderBytes + items.patternText.size() : kOlderHeaderBytes;
}

std::vector<int> patternElements(std::string_view patternText) {
    std::vector<int> elements;
    elements.reserve(patternText.size());
    for (char c : patternText) {
        elements.push_back((c >= '0' && c <= '9') ? c - '0' : 0);
    }
    return elements;
}

} // namespace melodra::workspace
