/*
 * Cuts a text into pieces and, for number lists, converts each piece in order.
 */
#include "listsplit.h"

#include "numbers.h"

namespace melodra {

std::vector<std::string> splitTexts(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        // After a trailing separator, start equals the text's size, which find and substr both
        // accept; the result is an empty last piece.
        start = end + 1;
    }
}

std::vector<int> splitNumbers(std::string_view text, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : splitTexts(text, separator)) {
        numbers.push_back(static_cast<int>(roundHalfEven(leadingNumber(piece))));
    }
    return numbers;
}

} // namespace melodra
