#include "alignment.h"

#include <array>
#include <cmath>

namespace melodra::singalong {

namespace {

constexpr double kCoarseStep = 0.01;
constexpr double kFineStep = 0.001;
constexpr double kMatchReachCents = 50.0;
// A singer a little off the drone's pitch all along still follows the melody: the shift is
// looked for with the whole track moved by up to a semitone either way.
constexpr double kWidestDetuneCents = 100.0;
constexpr double kBinCents = 5.0;
constexpr int kBins = static_cast<int>(2 * (kWidestDetuneCents + kMatchReachCents) / kBinCents);

// How far a sung pitch lies from the written one, over a stretch of frames, as a histogram.
class Deviations {
  public:
    void add(const CentsScale& scale, const PitchFrame& sung,
             const std::optional<double>& written) {
        if (!sung.voiced() || !written) {
            return;
        }
        double d = scale.sung(sung.hz, *written) - *written;
        int bin =
            static_cast<int>(std::floor((d + kWidestDetuneCents + kMatchReachCents) / kBinCents));
        if (bin >= 0 && bin < kBins) {
            bins_[static_cast<std::size_t>(bin)] += 1;
        }
    }

    // The best agreement under a detuning of the whole track: 1 for each frame at the same
    // pitch, down to 0 a quarter tone away.
    std::pair<double, double> bestDetune() const {
        double best = -1;
        double bestDetune = 0;
        for (double detune = -kWidestDetuneCents; detune <= kWidestDetuneCents;
             detune += kBinCents) {
            double score = 0;
            for (int b = 0; b < kBins; ++b) {
                double centre = (b + 0.5) * kBinCents - kWidestDetuneCents - kMatchReachCents;
                score += bins_[static_cast<std::size_t>(b)] *
                         std::max(0.0, 1.0 - std::fabs(centre - detune) / kMatchReachCents);
            }
            if (score > best) {
                best = score;
                bestDetune = detune;
            }
        }
        return {best, bestDetune};
    }

  private:
    std::array<double, kBins> bins_{};
};

// Keeps the best shift; of equally good shifts side by side, the middle one.
class BestShift {
  public:
    void offer(double shift, double score) {
        constexpr double kSame = 1e-9;
        if (score > best_ + kSame) {
            best_ = score;
            first_ = last_ = shift;
            run_ = true;
        } else if (run_ && score > best_ - kSame) {
            last_ = shift;
        } else {
            run_ = false;
        }
    }
    double shift() const { return (first_ + last_) / 2; }

  private:
    double best_ = -1;
    double first_ = 0;
    double last_ = 0;
    bool run_ = false;
};

} // namespace

double pitchMatch(const CentsScale& scale, const PitchFrame& sung,
                  const std::optional<double>& written) {
    if (!sung.voiced() || !written) {
        return 0;
    }
    double distance = std::fabs(scale.sung(sung.hz, *written) - *written);
    return std::max(0.0, 1.0 - distance / kMatchReachCents);
}

double findOffset(const std::vector<PitchFrame>& sung, const CentsScale& scale,
                  double playSeconds) {
    // The written pitch on a 10 ms grid, for the coarse search.
    std::vector<std::optional<double>> grid;
    for (double t = 0; t < playSeconds; t += kCoarseStep) {
        grid.push_back(scale.writtenAt(t));
    }
    auto coarse = [&](double shift) {
        Deviations deviations;
        for (const PitchFrame& frame : sung) {
            long at = std::lround((frame.seconds - shift) / kCoarseStep);
            if (at >= 0 && at < static_cast<long>(grid.size())) {
                deviations.add(scale, frame, grid[static_cast<std::size_t>(at)]);
            }
        }
        return deviations.bestDetune();
    };
    BestShift best;
    long steps = std::lround(kMaxOffsetSeconds / kCoarseStep);
    for (long k = -steps; k <= steps; ++k) {
        best.offer(k * kCoarseStep, coarse(k * kCoarseStep).first);
    }
    double around = best.shift();

    // Then to the millisecond against the exact contour.
    BestShift fine;
    long reach = std::lround(1.5 * kCoarseStep / kFineStep);
    for (long k = -reach; k <= reach; ++k) {
        double shift = around + k * kFineStep;
        Deviations deviations;
        for (const PitchFrame& frame : sung) {
            deviations.add(scale, frame, scale.writtenAt(frame.seconds - shift));
        }
        fine.offer(shift, deviations.bestDetune().first);
    }
    return fine.shift();
}

} // namespace melodra::singalong
