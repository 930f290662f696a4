#pragma once

#include "melodra/common/messages.h"
#include "melodra/workspace/workspace.h"
#include "options.h"

#include <cstdio>

namespace melodra::mdr2wav {

// Scores the recording that options.score names against the loaded notation: the per-note CSV
// to out, the offset and the summary as messages. Gives the exit status.
int writeScoreReport(const workspace::Workspace& w, const Options& options, Messages& messages,
                     std::FILE* out);

} // namespace melodra::mdr2wav
