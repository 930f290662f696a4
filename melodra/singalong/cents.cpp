#include "cents.h"

#include <cmath>

namespace melodra::singalong {

std::optional<double> CentsScale::writtenAt(double seconds) const {
    auto sample = static_cast<std::int64_t>(std::floor(seconds * rate_));
    std::optional<double> hz = contour::pitchAt(written_, sample);
    if (!hz || *hz <= 0) {
        return std::nullopt;
    }
    return contour::centsAbove(*hz, saHz_);
}

double CentsScale::sung(double hz, double near) const {
    double cents = contour::centsAbove(hz, saHz_);
    if (!foldOctave_) {
        return cents;
    }
    return cents + 1200.0 * std::round((near - cents) / 1200.0);
}

} // namespace melodra::singalong
