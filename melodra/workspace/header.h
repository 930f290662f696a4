#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melodra::workspace {

// Only this many bytes of a notation file play.
inline constexpr std::size_t kPlayableBytes = 28000;

inline constexpr long long kCurrentFormatMarker = 999999;
// Fixed widths: the current header is kCurrentHeaderBytes + pattern length bytes long.
inline constexpr std::size_t kCurrentHeaderBytes = 33;
inline constexpr std::size_t kOlderHeaderBytes = 12;

// The values a notation file carries in its header.
struct HeaderValues {
    std::string melaStr; // seven variant digits
    int tempo = 32;
    int nadai = 4;
    int jathi = 4;
    int talaIndex = 4;
    std::vector<int> pattern; // one beat kind 0..9 per element
};

// "999999 0 <melaStr> <tempo> <nadai> <jathi> <talaIndex> "<pattern>" ". Each number is
// held to what its field's width can show, so the text always starts where the reader looks.
std::string headerText(const HeaderValues& values);

// The header items as read from the start of a file.
struct HeaderItems {
    bool complete = false; // false when the file ends before the header does
    bool currentFormat = false;
    long long melamNumber = 0;
    long long tempo = 0;
    // Read (and stored by the loader) one by one; present from the current format only.
    std::optional<int> nadai;
    std::optional<int> jathi;
    std::optional<int> talaIndex;
    std::string patternText;
};

HeaderItems readHeaderItems(std::string_view file);

// The checks, in order; the first that fails decides.
enum class HeaderCheck { Passed, InvalidMelamNumber, InvalidTempo, InvalidMelamCode };

HeaderCheck checkHeader(const HeaderItems& items);

// The melam number as the seven-digit variant code ("0221022" for 221022).
std::string candidateCode(long long melamNumber);

// Where the notation text starts, from the fixed widths: the whole file after a failed check.
std::size_t bodyOffset(const HeaderItems& items, HeaderCheck check);

// Beat kinds of a pattern text: a digit's value, 0 for any other character.
std::vector<int> patternElements(std::string_view patternText);

} // namespace melodra::workspace
