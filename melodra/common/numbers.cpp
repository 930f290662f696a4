#include "numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace melodra {

// The fraction is measured from the floor, so negatives need no path of their own: -2.5 has floor
// -3 and diff 0.5, and the odd -3 moves up to -2. The value must fit a long long, as the casts do
// not check.
long long roundHalfEven(double value) {
    double down = std::floor(value);
    double diff = value - down;
    if (diff > 0.5) {
        return static_cast<long long>(down) + 1;
    }
    if (diff < 0.5) {
        return static_cast<long long>(down);
    }
    auto low = static_cast<long long>(down);
    return (low % 2 == 0) ? low : low + 1;
}

namespace {

bool isDigitAt(std::string_view text, size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

bool isSignAt(std::string_view text, size_t i) {
    return i < text.size() && (text[i] == '+' || text[i] == '-');
}

// Moves i past the digits there and gives how many there were.
size_t skipDigits(std::string_view text, size_t& i) {
    size_t from = i;
    while (isDigitAt(text, i)) {
        ++i;
    }
    return i - from;
}

// The end of an exponent ("e", a sign, digits) at i, or i when none stands there.
size_t exponentEnd(std::string_view text, size_t i) {
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) {
        return i;
    }
    size_t j = i + 1;
    if (isSignAt(text, j)) {
        ++j;
    }
    return skipDigits(text, j) > 0 ? j : i;
}

} // namespace

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    size_t start = i;
    if (isSignAt(text, i)) {
        ++i;
    }
    size_t digits = skipDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits(text, i);
    }
    if (digits == 0) {
        return 0.0;
    }
    i = exponentEnd(text, i);
    std::string number(text.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

namespace {

template <class T> std::string toChars(T value) {
    // 64 characters hold the shortest form of each type used here, so the error code is not looked
    // at.
    std::array<char, 64> buf{};
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), result.ptr);
}

template <class T> std::string withSignBlank(T value) {
    std::string text = shortestText(value);
    return (value < 0) ? text : " " + text;
}

} // namespace

std::string shortestText(double value) {
    return toChars(value);
}
std::string shortestText(float value) {
    return toChars(value);
}
std::string shortestText(long long value) {
    return toChars(value);
}
std::string signedText(double value) {
    return withSignBlank(value);
}
std::string signedText(float value) {
    return withSignBlank(value);
}
std::string signedText(long long value) {
    return withSignBlank(value);
}

} // namespace melodra
