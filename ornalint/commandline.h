#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace melodra::ornalint {

// The checker run from a terminal: "--check FILE.gkd" prints what the window would show, print
// area first, then the error texts; "--help" explains. Gives the exit status: 0 without errors,
// 1 with errors or no data, 2 for bad options or a file it cannot read. Empty when the
// arguments ask for the window (there are none).
std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

} // namespace melodra::ornalint
