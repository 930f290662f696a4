#include "reportcsv.h"

#include <cstdio>

namespace melodra::singalong {

namespace {

std::string number(const std::optional<double>& value, const char* format) {
    if (!value) {
        return "";
    }
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

} // namespace

void writeScoreCsv(std::ostream& out, const Score& score) {
    out << "note,written_cents,sung_cents,deviation_cents,onset_ms,shape_corr\n";
    for (const NoteScore& n : score.notes) {
        out << n.note.name << ',' << number(n.note.cents, "%.1f") << ','
            << number(n.sungCents, "%.1f") << ',' << number(n.deviationCents, "%.1f") << ','
            << number(n.onsetMs, "%.0f") << ',' << number(n.shapeCorrelation, "%.2f") << '\n';
    }
}

} // namespace melodra::singalong
