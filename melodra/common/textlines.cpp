#include "textlines.h"

#include <algorithm>

namespace melodra {

namespace {

std::size_t longestRunWithout(std::string_view text, std::string_view breaks) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (char c : text) {
        run = breaks.find(c) == std::string_view::npos ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

std::size_t longestLine(std::string_view text) {
    return longestRunWithout(text, "\r\n");
}

std::size_t longestWord(std::string_view text) {
    return longestRunWithout(text, " \t\r\n");
}

} // namespace melodra
