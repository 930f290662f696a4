#include "pitchtrack.h"

#include <cmath>
#include <cstdio>

namespace melodra::contour {

namespace {

constexpr int kLinesPerSecond = 100;
constexpr double kNearestCents = 50.0;

} // namespace

std::string nearestSwara(double cents, const std::vector<NamedPitch>& swaras) {
    const NamedPitch* best = nullptr;
    for (const NamedPitch& swara : swaras) {
        // The strict comparison keeps the earlier entry when two are equally near.
        if (best == nullptr || std::fabs(swara.cents - cents) < std::fabs(best->cents - cents)) {
            best = &swara;
        }
    }
    return (best != nullptr && std::fabs(best->cents - cents) <= kNearestCents) ? best->name : "";
}

void writePitchTrack(std::ostream& out, const Contour& contour, int rate, double saHz,
                     const std::vector<NamedPitch>& swaras) {
    out << "time_s,hz,cents_above_sa,swara\n";
    char line[64];
    // Multiplying before dividing keeps the rounding from adding up: at a rate of 22050, steps 1
    // and 2 read samples 220 and 441.
    for (std::int64_t k = 0; k * rate / kLinesPerSecond < contour.length; ++k) {
        double seconds = static_cast<double>(k) / kLinesPerSecond;
        std::optional<double> hz = pitchAt(contour, k * rate / kLinesPerSecond);
        if (!hz) {
            std::snprintf(line, sizeof line, "%.2f,,,", seconds);
            out << line << '\n';
            continue;
        }
        double cents = centsAbove(*hz, saHz);
        std::snprintf(line, sizeof line, "%.2f,%.2f,%.1f,", seconds, *hz, cents);
        out << line << nearestSwara(cents, swaras) << '\n';
    }
}

} // namespace melodra::contour
