#pragma once

namespace tonegen {

// Opens a data file for reading only when it is a regular file, without waiting (a FIFO with
// no writer would hold the program for ever): -1 for a missing name and for a FIFO, folder or
// device. The descriptor is close-on-exec and blocking again.
int openRegularFile(const char* path);

} // namespace tonegen
