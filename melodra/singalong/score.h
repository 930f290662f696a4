#pragma once

#include "pitchtracker.h"
#include "writtennotes.h"

#include <optional>
#include <string>
#include <vector>

namespace melodra::singalong {

struct ScoreOptions {
    bool foldOctave = true; // a singer an octave away from the written pitch is not off
    double toleranceCents = 20;
    std::optional<double> offsetSeconds; // found from the pitch tracks when not given
};

// How one written note was sung. Empty where nothing was there to measure: no voiced frame in
// the steady part, an onset that no pitch change marks, no glide into the note.
struct NoteScore {
    WrittenNote note;
    bool hasSteadyPart = false;             // long enough to hold an analysis frame
    std::optional<double> sungCents;        // median over the steady part
    std::optional<double> deviationCents;   // sung minus written
    std::optional<double> onsetMs;          // sung onset minus written onset
    std::optional<double> shapeCorrelation; // over the glide into the note
};

struct Score {
    double offsetSeconds = 0;
    bool offsetFound = false;
    std::vector<NoteScore> notes;
    double toleranceCents = 20;
    int scored = 0; // notes with a steady part
    int within = 0; // of them, sung within the tolerance
};

// The sung pitch track against the written notes of a contour.
Score scoreSinging(const std::vector<PitchFrame>& sung, const contour::Contour& written, int rate,
                   double saHz, const SwaraNames& names, const ScoreOptions& options);

bool outOfTolerance(const NoteScore& note, double toleranceCents);

// Counts the notes again against another tolerance.
void applyTolerance(Score& score, double toleranceCents);

// "24 of 28 notes within 20 cents; ga3 sung 35 cents flat on average": the swara named is the
// one sung furthest off on average, when that is outside the tolerance.
std::string summaryOf(const Score& score);

} // namespace melodra::singalong
