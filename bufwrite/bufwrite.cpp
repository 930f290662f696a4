/*
 * Writes bytes to files and copies samples behind a plain C interface. Both write functions turn
 * null or empty input into zero bytes and share one helper, which opens and closes the file on
 * each call. A failed open is reported to the installed handler, or to standard error without one.
 */
#include "bufwrite/bufwrite.h"

#include <cstdio>
#include <string>

namespace bufwrite {
namespace {

bufwrite_message_handler installedHandler = nullptr;
void* installedContext = nullptr;

void showMessage(const std::string& text) {
    if (installedHandler != nullptr) {
        installedHandler(text.c_str(), "", installedContext);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Unbuffered, so that the count returned is what the file actually took.
int32_t writeBytes(const void* bytes, size_t length, const char* path, const char* mode) {
    // A null path or mode takes the same way as a failed open: a message and -1.
    std::FILE* file = path != nullptr && mode != nullptr ? std::fopen(path, mode) : nullptr;
    if (file == nullptr) {
        showMessage(std::string("Unable to open output file ") + (path != nullptr ? path : ""));
        return -1;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    // With zero length the file has still been opened, so mode "w" leaves it empty.
    size_t written = length > 0 ? std::fwrite(bytes, 1, length, file) : 0;
    std::fclose(file);
    return static_cast<int32_t>(written);
}

} // namespace
} // namespace bufwrite

extern "C" {

int32_t writestrfile(const char* text, const char* path, const char* mode) {
    std::string bytes = text != nullptr ? text : "";
    return bufwrite::writeBytes(bytes.data(), bytes.size(), path, mode);
}

int32_t writebuffile(const void* buffer, const char* path, int32_t length, const char* mode) {
    size_t bytes = buffer != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
    return bufwrite::writeBytes(buffer, bytes, path, mode);
}

int32_t fillbuff(int16_t* destination, const int16_t* source, int32_t count) {
    if (count <= 0 || destination == nullptr || source == nullptr) {
        return 0;
    }
    // The order matters when the buffers overlap: copying 3 samples of 1, 2, 3, 4 one place up
    // gives 1, 1, 1, 1.
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = source[i];
    }
    return count;
}

void bufwrite_set_message_handler(bufwrite_message_handler handler, void* context) {
    bufwrite::installedHandler = handler;
    bufwrite::installedContext = context;
}
}
