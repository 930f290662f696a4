#pragma once

#include "melodra/contour/contour.h"
#include "melodra/contour/pitchtrack.h"

#include <string>
#include <vector>

namespace melodra::singalong {

// Names for the pitches of written notes: the melam's swara when one is within a quarter tone,
// else the nearest variant of any swara (a "*" plays the other variant).
struct SwaraNames {
    std::vector<contour::NamedPitch> melam;
    std::vector<contour::NamedPitch> everyVariant;
    std::string nameOf(double cents) const;
};

// A note as written, in seconds of the play: it begins where the glide into it begins (the
// glide is taken out of its own length), holds its pitch over its steady part and ends where
// the glide out of it begins. A touch note's steady part is empty.
struct WrittenNote {
    std::string name; // as spelled in the notation; empty when no swara is within a quarter tone
    double cents = 0; // above the drone's Sa
    double onset = 0;
    double steadyStart = 0;
    double steadyEnd = 0;
    int block = 0;
};

// The notes of a contour. The slide into a phrase's first note ("/" or "\") is part of that
// note, not a note of its own.
std::vector<WrittenNote> writtenNotes(const contour::Contour& contour, int rate, double saHz,
                                      const SwaraNames& names);

} // namespace melodra::singalong
