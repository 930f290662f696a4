#pragma once

namespace tonegen {

// Shows a message through the host's handler, or on standard error when there is none.
void showMessage(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace tonegen
