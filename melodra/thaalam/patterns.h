#pragma once

#include "settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace melodra::thaalam {

inline constexpr int kTalaCount = 11;

// The tala pattern table, entry talaIndex 0..10 (Dhruva ... Roopakam (Modern), and a spare
// copy of the seven-aksharam Chapu).
const std::vector<std::string>& talaPatterns();

// Beat kinds of one cycle: laghu "1" gives a beat and jathi - 1 counts, dhrutham "2" a beat and
// a count, "3" a beat, "4" a count, "0" a silent aksharam. Stops at kPatternCapacity elements.
std::vector<int> expandPattern(std::string_view entry, int jathi);

// Makes a new cycle current: pattern, patternLength and activeBeatCount (as the dialog does).
void setPattern(ThaalamSettings& settings, const std::vector<int>& pattern);

} // namespace melodra::thaalam
