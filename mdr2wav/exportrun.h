#pragma once

#include "melodra/common/messages.h"
#include "melodra/wavexport/soundengine.h"
#include "options.h"

#include <cstdio>

namespace melodra::mdr2wav {

inline constexpr int kExitSuccess = 0;    // the file holds the whole piece as asked
inline constexpr int kExitRefused = 1;    // refused or failed: nothing written
inline constexpr int kExitBadOptions = 2; // the command line was not understood
inline constexpr int kExitWarning = 3; // written, but short of what was asked (a message says how)

// Loads the notation file, compiles it as Save Wav does and writes the .wav file (or prints
// the play data). Sound data files are opened from the current folder, the program folder.
// Gives the exit status.
int runExport(const Options& options, wavexport::SoundEngine& engine, Messages& messages,
              std::FILE* listing);

} // namespace melodra::mdr2wav
