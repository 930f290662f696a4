#include "melodra/synthlink/bufwrite_library.h"

namespace melodra::synthlink {

BufWriteLibrary::BufWriteLibrary(const std::string& programFolder, Messages& messages)
    : library(programFolder, "libbufwrite.so", "bufwrite_set_message_handler", messages) {}

} // namespace melodra::synthlink
