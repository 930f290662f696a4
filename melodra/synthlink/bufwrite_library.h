#pragma once

#include "bufwrite/bufwrite.h"
#include "melodra/synthlink/shared_library.h"

namespace melodra::synthlink {

// The buffer-file library "libbufwrite.so" of the program folder; each call returns notLoaded
// when the library or the entry point cannot be loaded.
class BufWriteLibrary {
  public:
    BufWriteLibrary(const std::string& programFolder, Messages& messages);

    int32_t writestrfile(const char* text, const char* path, const char* mode);
    int32_t writebuffile(const void* buffer, const char* path, int32_t length, const char* mode);
    int32_t fillbuff(int16_t* destination, const int16_t* source, int32_t count);

  private:
    SharedLibrary library;
    EntryPoint<decltype(&::writestrfile)> writeText{library, "writestrfile"};
    EntryPoint<decltype(&::writebuffile)> writeBuffer{library, "writebuffile"};
    EntryPoint<decltype(&::fillbuff)> copySamples{library, "fillbuff"};
};

} // namespace melodra::synthlink
