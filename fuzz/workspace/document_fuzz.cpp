// Feeds arbitrary bytes to everything that reads a user's file or text without compiling it:
// the notation file header, the settings file and the note counters.
#include "melodra/common/notecount.h"
#include "melodra/edittools/brackets.h"
#include "melodra/workspace/header.h"
#include "melodra/workspace/settingsfile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace melodra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);

    workspace::HeaderItems items = workspace::readHeaderItems(input);
    workspace::bodyOffset(items, workspace::checkHeader(items));
    workspace::patternElements(items.patternText);
    workspace::readSettingsText(input, workspace::EchoSliderValues{});

    int tempo = size == 0 ? 32 : static_cast<int>(bytes[0]) - 20;
    GetAksh(input, tempo);
    GetNoteLength(input);
    edittools::bracketMessage(input);
    return 0;
}
