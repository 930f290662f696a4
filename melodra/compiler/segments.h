#pragma once

#include <array>
#include <string>
#include <string_view>

namespace melodra::compiler {

inline constexpr int kMaxSegments = 51; // segment 0 and at most 50 instrument changes

// The play text cut at instrument-change groups.
struct Segments {
    int count = 0; // instrument changes taken (segments - 1)
    std::array<std::string, kMaxSegments> segText;
    std::array<int, kMaxSegments> segInstr{};
    std::array<int, kMaxSegments> segOffset{}; // 1-based start in the play text
    std::string warning; // a brace error, for the window to show; empty without one
};

// How the curly brackets of a play text fail to pair: a "}" before the first "{" (also a "{"
// with no "}" at all), or a later "{" without a "}" after it, whose notes then do not play.
enum class BraceFault { None, CloseFirst, Unclosed };
BraceFault braceFault(std::string_view playText);

// Fills `segments` and returns its count; a brace error gives 0 and its warning.
int SplitSegments(std::string_view playText, int instru, Segments& segments);

struct DashedText {
    std::string text;
    int inserted = 0;
};

// Puts a "-" after every `mark` not already followed by one.
DashedText InsertMarkDashes(std::string_view text, char mark);

} // namespace melodra::compiler
