#include "score.h"

#include "alignment.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace melodra::singalong {

namespace {

// The edges of a steady part that the analysis window still smears with the glides.
constexpr double kSteadyTrim = 0.02;
// Around a written onset, the stretch that shows where the sung one lies, and how far from
// the written one it is looked for.
constexpr double kOnsetContext = 0.12;
constexpr double kOnsetReach = 0.15;
constexpr double kOnsetStep = 0.001;
// Shifts this close in cost are equally good; a run of them wider than this marks no onset.
constexpr double kOnsetCostTie = 1.0;
constexpr double kOnsetWidest = 0.025;
constexpr double kMismatchCents = 100;
// A glide shorter than three frames has no shape to compare; nor a flat one.
constexpr double kShortestGlide = 0.03;
constexpr double kGlideMargin = 0.03;
constexpr double kFlattestGlideCents = 30;
constexpr std::size_t kFewestGlideFrames = 4;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<double> correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double n = static_cast<double>(a.size());
    double ma = 0;
    double mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0;
    double aa = 0;
    double bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    if (aa <= 0 || bb <= 0) {
        return std::nullopt;
    }
    return ab / std::sqrt(aa * bb);
}

class Scorer {
  public:
    Scorer(const std::vector<PitchFrame>& sung, const CentsScale& scale, double offset)
        : sung_(sung), scale_(scale), offset_(offset) {}

    NoteScore score(const WrittenNote& note) const {
        NoteScore result;
        result.note = note;
        steady(result);
        result.onsetMs = onset(note);
        result.shapeCorrelation = shape(note);
        return result;
    }

  private:
    // The frames whose window centres fall between two times of the play.
    std::pair<std::size_t, std::size_t> framesBetween(double from, double to) const {
        auto byTime = [](const PitchFrame& f, double t) { return f.seconds < t; };
        auto first = std::lower_bound(sung_.begin(), sung_.end(), from + offset_, byTime);
        auto last = std::lower_bound(first, sung_.end(), to + offset_, byTime);
        return {static_cast<std::size_t>(first - sung_.begin()),
                static_cast<std::size_t>(last - sung_.begin())};
    }

    void steady(NoteScore& result) const {
        const WrittenNote& note = result.note;
        double trim = std::min(kSteadyTrim, (note.steadyEnd - note.steadyStart) / 4);
        auto [first, last] = framesBetween(note.steadyStart + trim, note.steadyEnd - trim);
        if (first == last) {
            std::tie(first, last) = framesBetween(note.steadyStart, note.steadyEnd);
        }
        result.hasSteadyPart = first < last;
        std::vector<double> cents;
        for (std::size_t j = first; j < last; ++j) {
            if (sung_[j].voiced()) {
                cents.push_back(scale_.sung(sung_[j].hz, note.cents));
            }
        }
        if (!cents.empty()) {
            result.sungCents = median(cents);
            result.deviationCents = *result.sungCents - note.cents;
        }
    }

    // The shift of the sung pitch against the written that fits best around the onset.
    std::optional<double> onset(const WrittenNote& note) const {
        double to = note.steadyStart + std::min(kOnsetContext, note.steadyEnd - note.steadyStart);
        // Plain names: the cost below captures them.
        std::pair<std::size_t, std::size_t> frames = framesBetween(note.onset - kOnsetContext, to);
        std::size_t first = frames.first;
        std::size_t last = frames.second;
        if (first == last) {
            return std::nullopt;
        }
        auto cost = [&](double shift) {
            double sum = 0;
            for (std::size_t j = first; j < last; ++j) {
                std::optional<double> written =
                    scale_.writtenAt(sung_[j].seconds - offset_ - shift);
                if (sung_[j].voiced() != written.has_value()) {
                    sum += kMismatchCents;
                } else if (written) {
                    double cents = scale_.sung(sung_[j].hz, *written);
                    sum += std::min(kMismatchCents, std::fabs(cents - *written));
                }
            }
            return sum / static_cast<double>(last - first);
        };
        long steps = std::lround(kOnsetReach / kOnsetStep);
        std::vector<double> costs;
        for (long k = -steps; k <= steps; ++k) {
            costs.push_back(cost(k * kOnsetStep));
        }
        double best = *std::min_element(costs.begin(), costs.end());
        long firstBest = -1;
        long lastBest = -1;
        for (long k = 0; k < static_cast<long>(costs.size()); ++k) {
            if (costs[static_cast<std::size_t>(k)] <= best + kOnsetCostTie) {
                firstBest = firstBest < 0 ? k : firstBest;
                lastBest = k;
            }
        }
        if ((lastBest - firstBest) * kOnsetStep > kOnsetWidest) {
            return std::nullopt;
        }
        return ((firstBest + lastBest) / 2.0 - static_cast<double>(steps)) * kOnsetStep * 1000;
    }

    std::optional<double> shape(const WrittenNote& note) const {
        if (note.steadyStart - note.onset < kShortestGlide) {
            return std::nullopt;
        }
        auto [first, last] =
            framesBetween(note.onset - kGlideMargin, note.steadyStart + kGlideMargin);
        std::vector<double> sung;
        std::vector<double> written;
        for (std::size_t j = first; j < last; ++j) {
            std::optional<double> w = scale_.writtenAt(sung_[j].seconds - offset_);
            if (sung_[j].voiced() && w) {
                sung.push_back(scale_.sung(sung_[j].hz, *w));
                written.push_back(*w);
            }
        }
        if (written.size() < kFewestGlideFrames ||
            *std::max_element(written.begin(), written.end()) -
                    *std::min_element(written.begin(), written.end()) <
                kFlattestGlideCents) {
            return std::nullopt;
        }
        return correlation(sung, written);
    }

    const std::vector<PitchFrame>& sung_;
    const CentsScale& scale_;
    double offset_;
};

} // namespace

bool outOfTolerance(const NoteScore& note, double toleranceCents) {
    return note.hasSteadyPart &&
           (!note.deviationCents || std::fabs(*note.deviationCents) > toleranceCents);
}

Score scoreSinging(const std::vector<PitchFrame>& sung, const contour::Contour& written, int rate,
                   double saHz, const SwaraNames& names, const ScoreOptions& options) {
    CentsScale scale(written, rate, saHz, options.foldOctave);
    Score score;
    score.offsetFound = !options.offsetSeconds;
    score.offsetSeconds = options.offsetSeconds.value_or(0);
    if (score.offsetFound) {
        score.offsetSeconds = findOffset(sung, scale, static_cast<double>(written.length) / rate);
    }
    Scorer scorer(sung, scale, score.offsetSeconds);
    for (const WrittenNote& note : writtenNotes(written, rate, saHz, names)) {
        score.notes.push_back(scorer.score(note));
    }
    applyTolerance(score, options.toleranceCents);
    return score;
}

void applyTolerance(Score& score, double toleranceCents) {
    score.toleranceCents = toleranceCents;
    score.scored = 0;
    score.within = 0;
    for (const NoteScore& note : score.notes) {
        if (note.hasSteadyPart) {
            ++score.scored;
            score.within += outOfTolerance(note, toleranceCents) ? 0 : 1;
        }
    }
}

std::string summaryOf(const Score& score) {
    std::string text = std::to_string(score.within) + " of " + std::to_string(score.scored) +
                       " notes within " + std::to_string(std::lround(score.toleranceCents)) +
                       " cents";
    std::map<std::string, std::vector<double>> bySwara;
    for (const NoteScore& note : score.notes) {
        if (note.deviationCents && !note.note.name.empty()) {
            bySwara[note.note.name].push_back(*note.deviationCents);
        }
    }
    std::string worst;
    double worstMean = 0;
    for (const auto& [name, deviations] : bySwara) {
        double mean = 0;
        for (double d : deviations) {
            mean += d / static_cast<double>(deviations.size());
        }
        if (std::fabs(mean) > std::fabs(worstMean)) {
            worst = name;
            worstMean = mean;
        }
    }
    long cents = std::lround(std::fabs(worstMean));
    if (!worst.empty() && cents > score.toleranceCents) {
        text += "; " + worst + " sung " + std::to_string(cents) + " cents " +
                (worstMean < 0 ? "flat" : "sharp") + " on average";
    }
    return text;
}

} // namespace melodra::singalong
