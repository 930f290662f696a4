#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace melodra {

// The help window's redirect pages live in a temporary folder named so, followed by the
// process number, a dash and a random part.
inline constexpr const char* kHelpFolderPrefix = "melodra-help-";

// Removes what killed runs left behind: temporary files of the safe writer (kTemporaryPrefix)
// in the given folders once they are older than the age given (a write in progress is never
// that old), and help folders in the temporary folder whose process no longer runs. Gives the
// number of names removed.
int removeStaleTemporaries(const std::vector<std::string>& folders,
                           const std::string& temporaryFolder,
                           std::chrono::seconds age = std::chrono::hours(24));

} // namespace melodra
