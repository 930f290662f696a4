/*
 * Sets an echo delay in milliseconds and as samples together, so the two forms agree for all taps.
 */
#include "echosettings.h"

#include "melodra/common/numbers.h"
#include "melodra/common/samplerate.h"

namespace melodra::playback {

void setEchoDelay(EchoSettings& echo, int milliseconds) {
    echo.echoDelayMs = milliseconds;
    auto samples = static_cast<std::int16_t>(roundHalfEven(milliseconds / 1000.0 * kSampleRate));
    echo.echoDelays.fill(samples);
}

} // namespace melodra::playback
