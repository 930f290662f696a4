#pragma once

#include "melodra/common/fileerror.h"

#include <optional>
#include <string>
#include <vector>

namespace melodra::scale {

inline constexpr const char* kRagaNamesFile = "RagaNames.txt";

// The 72 items of the melam list: melam name, "-", the number with a blank in front.
std::vector<std::string> melamListItems();

// The lines of a raga names file as Latin-1 bytes, CR LF or LF line ends dropped; an error (a
// missing one for an empty file) when there are none. Only the first kRagaBytesLimit bytes are
// read.
inline constexpr std::size_t kRagaBytesLimit = 1 << 20;
struct RagaNames {
    std::vector<std::string> items;
    FileResult error;
};
RagaNames readRagaNames(const std::string& path);

// The parent melam in characters 25-26 of a raga item, 0 when they hold no number 1..72.
int ragaItemMelam(const std::string& item);

} // namespace melodra::scale
