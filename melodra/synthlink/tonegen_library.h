#pragma once

#include "melodra/synthlink/shared_library.h"
#include "tonegen/tonegen.h"

namespace melodra::synthlink {

// The synthesizer library "libtonegen.so" of the program folder; each call returns notLoaded
// when the library or the entry point cannot be loaded.
class ToneGenLibrary {
  public:
    ToneGenLibrary(const std::string& programFolder, Messages& messages);

    // The exports of tonegen.h, with their arguments.
    template <typename... Args> int32_t rdtbsrbn16(Args... args) { return load(args...); }
    template <typename... Args> int32_t dwrblk16bin(Args... args) { return render(args...); }

  private:
    // It cannot be copied, so neither can this class; the references in the entry points below
    // stay valid for its lifetime.
    SharedLibrary library;
    // The leading :: picks the global function of the header, not the member of the same name, so
    // the pointer type follows that declaration.
    EntryPoint<decltype(&::rdtbsrbn16)> load{library, "rdtbsrbn16"};
    EntryPoint<decltype(&::dwrblk16bin)> render{library, "dwrblk16bin"};
};

} // namespace melodra::synthlink
