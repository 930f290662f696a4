#pragma once

#include "melodra/common/messages.h"
#include "melodra/workspace/settingsfile.h"
#include "options.h"

#include <string>

namespace melodra::mdr2wav {

// Writes options.droneOnlySeconds of the drone alone into output, as Practice > Drone Only
// plays it with the stored settings and the options over them; the drone file is read from
// the current folder, the program folder. Gives the exit status.
int writeDroneOnlyWav(const Options& options, const workspace::StoredSettings& stored,
                      const std::string& output, Messages& messages);

} // namespace melodra::mdr2wav
