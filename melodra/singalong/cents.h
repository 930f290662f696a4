#pragma once

#include "melodra/contour/contour.h"

#include <optional>

namespace melodra::singalong {

// The pitch of a written contour and of a singer, both in cents above the drone's Sa.
class CentsScale {
  public:
    CentsScale(const contour::Contour& written, int rate, double saHz, bool foldOctave)
        : written_(written), rate_(rate), saHz_(saHz), foldOctave_(foldOctave) {}

    // The written pitch at a time of the play; empty in a rest and outside the play.
    std::optional<double> writtenAt(double seconds) const;

    // A sung pitch, moved by whole octaves as near to a written pitch as it comes when the
    // singer may sing an octave away.
    double sung(double hz, double near) const;

    bool foldsOctave() const { return foldOctave_; }
    double saHz() const { return saHz_; }

  private:
    const contour::Contour& written_;
    int rate_;
    double saHz_;
    bool foldOctave_;
};

} // namespace melodra::singalong
