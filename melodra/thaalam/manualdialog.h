#pragma once

#include "settings.h"

namespace melodra::thaalam {

// The options of the manual thaalam dialog. The dialog is only hidden between showings, so
// its options keep their state for the whole run; they start as Bell and High.
class ManualThaalamChoice {
  public:
    int instrument = 0;
    int pitch = 2;

    // OK: the chosen stroke takes effect and the automatic beats stop.
    void confirm(ThaalamSettings& settings, int srIdx) const;
    // Cancel: the type from before the menu was used, the options back to what is in force.
    void cancel(ThaalamSettings& settings);
};

} // namespace melodra::thaalam
