/*
 * Turns a compact tala entry into a cycle with one beat kind per aksharam: an entry of
 * talaPatterns() goes through expandPattern with a jathi, and setPattern stores the result in the
 * settings.
 */
#include "patterns.h"

#include "melodra/common/listsplit.h"

#include <algorithm>

namespace melodra::thaalam {

namespace {

constexpr std::string_view kTalaPatterns = "1211,121,21,132,122,1122,1,30340,4403030,32,4403030";

constexpr int kBeat = 1;
constexpr int kCount = 2;
constexpr int kSilent = 3;

} // namespace

const std::vector<std::string>& talaPatterns() {
    static const std::vector<std::string> patterns = splitTexts(kTalaPatterns, ',');
    return patterns;
}

// Entry "122" with jathi 4 becomes 1 2 2 2, 1 2, 1 2, eight elements. Characters other than 0 to 4
// add nothing, and an empty entry gives an empty pattern.
std::vector<int> expandPattern(std::string_view entry, int jathi) {
    std::vector<int> pattern;
    auto append = [&pattern](int kind) {
        if (pattern.size() < kPatternCapacity) {
            pattern.push_back(kind);
        }
    };
    for (char digit : entry) {
        switch (digit) {
        case '1':
            append(kBeat);
            for (int k = 1; k < jathi && pattern.size() < kPatternCapacity; ++k) {
                append(kCount);
            }
            break;
        case '2':
            append(kBeat);
            append(kCount);
            break;
        case '3':
            append(kBeat);
            break;
        case '4':
            append(kCount);
            break;
        case '0':
            append(kSilent);
            break;
        default:
            break;
        }
    }
    return pattern;
}

void setPattern(ThaalamSettings& settings, const std::vector<int>& pattern) {
    // Elements past length keep their old values, so readers must stop at patternLength.
    int length = static_cast<int>(std::min(pattern.size(), settings.beatPattern.size()));
    std::copy_n(pattern.begin(), length, settings.beatPattern.begin());
    settings.patternLength = length;
    settings.activeBeatCount = length;
}

} // namespace melodra::thaalam
