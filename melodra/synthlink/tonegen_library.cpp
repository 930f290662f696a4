#include "melodra/synthlink/tonegen_library.h"

namespace melodra::synthlink {

ToneGenLibrary::ToneGenLibrary(const std::string& programFolder, Messages& messages)
    : library(programFolder, "libtonegen.so", "tonegen_set_message_handler", messages) {}

} // namespace melodra::synthlink
