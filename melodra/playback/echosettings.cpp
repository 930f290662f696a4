#include "echosettings.h"

#include "melodra/common/numbers.h"

namespace melodra::playback {

void setEchoDelay(EchoSettings& echo, int milliseconds) {
    echo.echoDelayMs = milliseconds;
    auto samples = static_cast<std::int16_t>(roundHalfEven(milliseconds / 1000.0 * 11025));
    echo.echoDelays.fill(samples);
}

} // namespace melodra::playback
