#pragma once

#include "bufwrite/bufwrite.h"
#include "melodra/synthlink/shared_library.h"

namespace melodra::synthlink {

// The buffer-file library "libbufwrite.so" of the program folder; each call returns notLoaded
// when the library or the entry point cannot be loaded.
class BufWriteLibrary {
  public:
    BufWriteLibrary(const std::string& programFolder, Messages& messages);

    // The exports of bufwrite.h, with their arguments.
    template <typename... Args> int32_t writestrfile(Args... args) { return writeText(args...); }
    template <typename... Args> int32_t writebuffile(Args... args) { return writeBuffer(args...); }
    template <typename... Args> int32_t fillbuff(Args... args) { return copySamples(args...); }

  private:
    SharedLibrary library;
    EntryPoint<decltype(&::writestrfile)> writeText{library, "writestrfile"};
    EntryPoint<decltype(&::writebuffile)> writeBuffer{library, "writebuffile"};
    EntryPoint<decltype(&::fillbuff)> copySamples{library, "fillbuff"};
};

} // namespace melodra::synthlink
