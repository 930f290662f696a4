#pragma once

#include <string>
#include <string_view>

namespace melodra {

// The main program's "rounded": nearest whole number, halves to the even neighbour.
long long roundHalfEven(double value);

// The leading number of a text as a reader of hand-typed tables sees it: blanks skipped, an
// optional sign, digits with an optional decimal part and exponent; 0 when there is none.
double leadingNumber(std::string_view text);

// Shortest decimal form that reads back as the same value ("16", "16.5", "-25").
std::string shortestText(double value);
std::string shortestText(float value);
std::string shortestText(long long value);
inline std::string shortestText(int value) {
    return shortestText(static_cast<long long>(value));
}

// The form written into labels and messages: one leading blank when the value is not negative.
std::string signedText(double value);
std::string signedText(float value);
std::string signedText(long long value);
inline std::string signedText(int value) {
    return signedText(static_cast<long long>(value));
}

} // namespace melodra
