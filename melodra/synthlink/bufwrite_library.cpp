/*
 * Forwards three buffer and file calls to a library that is loaded at run time. Each call asks its
 * EntryPoint for the address, which opens the library on the first request, and passes the
 * arguments on unchanged; without an address it returns notLoaded (-1).
 */
#include "melodra/synthlink/bufwrite_library.h"

namespace melodra::synthlink {

BufWriteLibrary::BufWriteLibrary(const std::string& programFolder, Messages& messages)
    : library(programFolder, "libbufwrite.so", "bufwrite_set_message_handler", messages) {}

int32_t BufWriteLibrary::writestrfile(const char* text, const char* path, const char* mode) {
    auto function = writeText.get();
    return function != nullptr ? function(text, path, mode) : notLoaded;
}

int32_t BufWriteLibrary::writebuffile(const void* buffer, const char* path, int32_t length,
                                      const char* mode) {
    auto function = writeBuffer.get();
    return function != nullptr ? function(buffer, path, length, mode) : notLoaded;
}

int32_t BufWriteLibrary::fillbuff(int16_t* destination, const int16_t* source, int32_t count) {
    auto function = copySamples.get();
    return function != nullptr ? function(destination, source, count) : notLoaded;
}

} // namespace melodra::synthlink
