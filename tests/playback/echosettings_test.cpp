/*
 * Checks that an echo delay in milliseconds becomes a rounded sample count, the same for each tap.
 */
#include "melodra/playback/echosettings.h"

#include <gtest/gtest.h>

namespace melodra::playback {
namespace {

TEST(EchoSettings, DelayInSamplesIsRoundedForEveryTap) {
    EchoSettings echo;
    EXPECT_EQ(echo.echoDelays[0], 827); // the default 75 ms
    const struct {
        int ms;
        // At 11.025 samples per ms, 75 ms is 826.875 and rounds up to 827, while 1 ms rounds down
        // to 11.
        std::int16_t samples;
    } cases[] = {{75, 827}, {400, 4410}, {1, 11}, {40, 441}};
    for (const auto& c : cases) {
        setEchoDelay(echo, c.ms);
        EXPECT_EQ(echo.echoDelayMs, c.ms);
        for (std::int16_t delay : echo.echoDelays) {
            EXPECT_EQ(delay, c.samples) << c.ms;
        }
    }
}

} // namespace
} // namespace melodra::playback
