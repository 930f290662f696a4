#pragma once

#include "melodra/common/messages.h"
#include "melodra/workspace/workspace.h"
#include "options.h"

#include <cstdio>

namespace melodra::mdr2wav {

// Scores the recording at path against the loaded notation: the per-note CSV to out, where the
// notation starts in the recording and the summary to summary, a line each. A recording that
// cannot be read is told by name (as the user gave it) to messages. Gives the exit status.
int writeScoreReport(const workspace::Workspace& w, const Options& options, const std::string& path,
                     Messages& messages, std::FILE* out, std::FILE* summary);

} // namespace melodra::mdr2wav
