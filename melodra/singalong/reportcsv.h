#pragma once

#include "score.h"

#include <ostream>

namespace melodra::singalong {

// The per-note report, header first:
// note,written_cents,sung_cents,deviation_cents,onset_ms,shape_corr
void writeScoreCsv(std::ostream& out, const Score& score);

} // namespace melodra::singalong
