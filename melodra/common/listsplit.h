#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodra {

// Splits a text at a one-character separator. The last piece is what follows the last
// separator, so "a,b," gives three pieces and "" gives one empty piece.
std::vector<std::string> splitTexts(std::string_view text, char separator);

// As splitTexts, each piece read as its leading number and rounded (halves to even).
std::vector<int> splitNumbers(std::string_view text, char separator);

} // namespace melodra
