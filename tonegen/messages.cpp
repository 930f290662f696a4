/*
 * Formats diagnostic text and hands it to the host's installed handler, or prints it to standard
 * error when none is set.
 */
#include "tonegen/messages.h"

#include "tonegen/tonegen.h"

#include <cstdarg>
#include <cstdio>

namespace tonegen {
namespace {

tonegen_message_handler installedHandler = nullptr;
void* installedContext = nullptr;

} // namespace

void showMessage(const char* title, const char* format, ...) {
    // Longer messages are cut to 255 characters and the terminator.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (installedHandler != nullptr) {
        installedHandler(text, title, installedContext);
    } else {
        // The title is not printed here; only a handler receives it.
        std::fprintf(stderr, "%s\n", text);
    }
}

} // namespace tonegen

// A null handler brings back standard error output. The context is passed unchanged to each
// handler call.
extern "C" void tonegen_set_message_handler(tonegen_message_handler handler, void* context) {
    tonegen::installedHandler = handler;
    tonegen::installedContext = context;
}
