#pragma once

#include <string>

namespace melodra {

// Length in bytes of a named file, or -1 when it cannot be taken (no such file, a folder).
long long fileLength(const std::string& path);

} // namespace melodra
