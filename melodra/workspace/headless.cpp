#include "headless.h"

#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::workspace {

std::string holdTempo(const std::string& text, thaalam::ThaalamSettings& thaalam) {
    auto value = std::clamp(roundHalfEven(leadingNumber(text)), 1LL, 100LL);
    thaalam.samplesPerAksharam =
        thaalam::samplesPerAksharam(static_cast<double>(value), thaalam.nadai);
    return shortestText(value);
}

void MemoryTempoBox::setText(const std::string& text) {
    text_ = holdTempo(text, thaalam_);
}

} // namespace melodra::workspace
