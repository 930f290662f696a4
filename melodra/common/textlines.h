#pragma once

#include <cstddef>
#include <string_view>

namespace melodra {

// The editor lays out a line in time that grows with its length on every key, so a text with a
// longer line is not loaded into it (such a file is no notation anyone typed).
inline constexpr std::size_t kLongestEditorLine = 65536;

// A text with a word longer than this is wrapped anywhere, not at blanks: breaking a long word
// at word boundaries takes time that grows with the square of its length.
inline constexpr std::size_t kLongestWrappedWord = 1024;

// The length of the longest line, lines ending at CR or LF.
std::size_t longestLine(std::string_view text);

// The length of the longest run without a blank, tab or line end.
std::size_t longestWord(std::string_view text);

} // namespace melodra
