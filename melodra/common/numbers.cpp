/*
 * Rounds values to whole numbers, reads a number off the front of loosely typed text and writes
 * numbers back as text. Both families of text writers end in one std::to_chars template; the
 * signed forms only put a blank in front of it.
 */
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

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point ends here, before an exponent is looked at.
    if (digits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent counts only when a digit follows it: "5e+" stays 5, "2e3x" reads 2000.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            i = j;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                ++i;
            }
        }
    }
    // strtod needs a terminated string, which a string_view does not promise.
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
