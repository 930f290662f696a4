#pragma once

#include "contour.h"

#include <ostream>
#include <string>
#include <vector>

namespace melodra::contour {

// A swara of the current melam, for naming pitches.
struct NamedPitch {
    std::string name;
    double cents = 0; // above the drone's Sa
};

// The melam's swara nearest to a pitch, within a quarter tone; empty when none is that near.
std::string nearestSwara(double cents, const std::vector<NamedPitch>& swaras);

// One line per 10 ms of the play, "time_s,hz,cents_above_sa,swara", the pitch empty in rests;
// the swara is the nearest one.
void writePitchTrack(std::ostream& out, const Contour& contour, int rate, double saHz,
                     const std::vector<NamedPitch>& swaras);

} // namespace melodra::contour
