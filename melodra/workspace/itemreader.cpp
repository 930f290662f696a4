/*
 * Takes items off a text one after another, with a single position that moves only forward. Both
 * readers skip blanks first and give nothing at the end of the text. A bare item takes its
 * separator with it.
 */
#include "itemreader.h"

#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::workspace {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool endsItem(char c) {
    return c == ' ' || c == ',' || c == '\r' || c == '\n';
}

} // namespace

bool ItemReader::skipBlanks() {
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    return pos < text.size();
}

std::string_view ItemReader::bareItem() {
    std::size_t start = pos;
    while (pos < text.size() && !endsItem(text[pos])) {
        ++pos;
    }
    std::string_view item = text.substr(start, pos - start);
    if (pos < text.size()) {
        bool carriageReturn = text[pos] == '\r';
        ++pos;
        // A CR LF pair counts as one separator; a line feed left behind would read as an empty
        // item next.
        if (carriageReturn && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    return item;
}

std::optional<double> ItemReader::number() {
    if (!skipBlanks()) {
        return std::nullopt;
    }
    return leadingNumber(bareItem());
}

std::optional<std::string> ItemReader::quoted() {
    if (!skipBlanks()) {
        return std::nullopt;
    }
    if (text[pos] != '"') {
        return std::string(bareItem());
    }
    std::size_t close = text.find('"', pos + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string item(text.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    return item;
}

long long wholeItem(double value, long long low, long long high) {
    // Only NaN differs from itself; it has no place in a range, so it counts as 0.
    if (!(value == value)) {
        return std::clamp(0LL, low, high);
    }
    // Bounded before rounding, so a huge value still fits: 1e300 with a high of 32767 gives 32767.
    double bounded = std::clamp(value, static_cast<double>(low), static_cast<double>(high));
    return std::clamp(roundHalfEven(bounded), low, high);
}

} // namespace melodra::workspace
