#pragma once

#include "melodra/common/messages.h"

#include <cstdint>
#include <string>

namespace melodra::synthlink {

// What a bound entry point gives when its library or the export cannot be loaded.
inline constexpr int32_t notLoaded = -1;

// One shared library of the program folder, opened at the first call of one of its entry
// points. Its messages reach the user through Messages. A library that cannot be opened is
// reported once and not tried again.
class SharedLibrary {
  public:
    SharedLibrary(const std::string& programFolder, const std::string& fileName,
                  std::string handlerExport, Messages& messages);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The export's address, or nullptr after reporting why it is not there.
    void* find(const char* name);

  private:
    bool open();
    static void relay(const char* text, const char* title, void* context);

    std::string path;
    std::string handlerExport;
    Messages& messages;
    void* handle = nullptr;
    bool failed = false;
};

// Looks one entry point up by name at its first call; nullptr from then on when it is not
// there.
template <typename Function> class EntryPoint {
  public:
    EntryPoint(SharedLibrary& library, const char* name) : library(library), name(name) {}

    Function get() {
        if (!lookedUp) {
            function = reinterpret_cast<Function>(library.find(name));
            lookedUp = true;
        }
        return function;
    }

    // Calls the entry point with the arguments of its declaration; notLoaded when it is not
    // there.
    template <typename... Args> int32_t operator()(Args... args) {
        Function entry = get();
        return entry != nullptr ? entry(args...) : notLoaded;
    }

  private:
    SharedLibrary& library;
    const char* name;
    Function function = nullptr;
    bool lookedUp = false;
};

} // namespace melodra::synthlink
