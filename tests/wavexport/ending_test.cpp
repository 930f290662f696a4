#include "melodra/wavexport/ending.h"
#include "support/fake_engine.h"

#include <gtest/gtest.h>
#include <vector>

namespace melodra::wavexport {
namespace {

TEST(Ending, LastsForTheEchosTailOrTheLongestBeatSound) {
    const struct {
        std::int32_t echoCount;
        int delayMs;
        float strength;
        std::int32_t beats;
        std::int32_t samples;
    } cases[] = {
        {4, 75, 0.25F, 0, 16 * 827},                          // four rounds of the four taps
        {4, 400, 0.25F, 8, 16 * 4410},                        // the longest delay
        {0, 75, 0.25F, 0, 220},                               // no echo: the fade alone
        {0, 75, 0.25F, 8, 1300},                              // the main stroke rings out
        {4, 1, 0.25F, 8, 1300},        {4, 75, 0.0F, 0, 220}, // taps of no strength echo nothing
    };
    for (const auto& c : cases) {
        playback::EchoSettings echo;
        playback::setEchoDelay(echo, c.delayMs);
        echo.echoCount = c.echoCount;
        echo.echoStrengths.fill(c.strength);
        thaalam::ThaalamSettings beats;
        beats.activeBeatCount = c.beats;
        EXPECT_EQ(endingSamples(echo, beats), c.samples) << c.echoCount << " " << c.delayMs;
    }
}

// The ending is a rest that covers its samples, rendered on the running beat grid with no new
// beat sounding, and fades over its last 220 samples to an exact 0.
TEST(Ending, RendersARestWithSilentBeatsAndFadesToZero) {
    testing::FakeEngine engine;
    playback::EchoSettings echo;
    echo.echoCount = 0;
    thaalam::ThaalamSettings beats;
    beats.activeBeatCount = 8;
    std::vector<std::int16_t> out(2000, 7);
    BlockRender call;
    call.outBuf = out.data();
    call.outBytes = 4000;
    call.echo = &echo;
    call.thaalam = &beats;
    call.restartBeats = true;
    // 1300 samples take 189 ticks (188.66 rounded up); the fake engine gives one a tick.
    EXPECT_EQ(renderEnding(engine, call), 189);
    ASSERT_EQ(engine.renders.size(), 1U);
    EXPECT_EQ(engine.renders[0].firstCode, 150);
    EXPECT_FALSE(engine.renders[0].restartBeats);
    EXPECT_EQ(engine.renders[0].activeBeatCount, 8);
    EXPECT_EQ(beats.beatPattern[0], 1) << "the caller's beats are left as they were";
    for (int i = 0; i < 189; ++i) {
        ASSERT_EQ(out[i], 100 * (188 - i) / 189) << i;
    }
    EXPECT_EQ(out[188], 0);
    EXPECT_EQ(out[189], 7) << "nothing is written after the ending";
}

} // namespace
} // namespace melodra::wavexport
