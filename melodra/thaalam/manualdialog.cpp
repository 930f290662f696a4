/*
 * Carries the manual dialog's two options into the settings on OK, and on Cancel puts back the
 * saved type and reloads both options from the settings.
 */
#include "manualdialog.h"

#include "manualbeat.h"

namespace melodra::thaalam {

void ManualThaalamChoice::confirm(ThaalamSettings& settings, int srIdx) const {
    setManualInstrument(settings, instrument, srIdx);
    setManualPitch(settings, pitch, srIdx);
    settings.activeBeatCount = 0;
}

void ManualThaalamChoice::cancel(ThaalamSettings& settings) {
    settings.thaalamType = settings.previousThaalamType;
    instrument = settings.manualInstrument;
    pitch = settings.manualPitch;
}

} // namespace melodra::thaalam
