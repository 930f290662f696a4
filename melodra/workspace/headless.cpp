/*
 * Holds a tempo to 1..100 and derives the beat spacing from the held value, so "250" acts as 100.
 */
#include "headless.h"

#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::workspace {

void MemoryTempoBox::setText(const std::string& text) {
    auto value = std::clamp(roundHalfEven(leadingNumber(text)), 1LL, 100LL);
    text_ = shortestText(value);
    thaalam_.samplesPerAksharam =
        thaalam::samplesPerAksharam(static_cast<double>(value), thaalam_.nadai);
}

} // namespace melodra::workspace
