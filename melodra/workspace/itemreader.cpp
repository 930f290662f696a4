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

// A decimal number and nothing else: an optional sign, digits with at most one period, an
// optional exponent.
bool isNumberText(std::string_view item) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    auto digits = [&] {
        std::size_t from = at;
        while (at < item.size() && digit(item[at])) {
            ++at;
        }
        return at - from;
    };
    if (at < item.size() && (item[at] == '-' || item[at] == '+')) {
        ++at;
    }
    std::size_t whole = digits();
    std::size_t fraction = 0;
    if (at < item.size() && item[at] == '.') {
        ++at;
        fraction = digits();
    }
    if (whole + fraction == 0) {
        return false;
    }
    if (at < item.size() && (item[at] == 'e' || item[at] == 'E')) {
        ++at;
        if (at < item.size() && (item[at] == '-' || item[at] == '+')) {
            ++at;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return at == item.size();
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
    std::string_view item = bareItem();
    lastNumeric = isNumberText(item);
    return leadingNumber(item);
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
