#include "melodra/wavexport/mixplan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace melodra::wavexport {
namespace {

constexpr int kVeena = 0;
constexpr int kFlute1 = 3;
constexpr int kFlute2 = 4;

playback::EchoSettings echoOff() {
    playback::EchoSettings echo;
    echo.echoCount = 0;
    return echo;
}

playback::EchoSettings echoOnWithout() {
    playback::EchoSettings echo;
    echo.echoStrengths.fill(0.0F);
    return echo;
}

// What a mix makes of the melody and of the drone before the echo: the renderer's weights
// times the drone's scale.
double melodyGain(const MixWeights& w) {
    return 10.0 / (w.rendererWeight + 10.0);
}
double droneGain(const MixWeights& w) {
    return w.droneScale * w.rendererWeight / (w.rendererWeight + 10.0);
}
// The part of the sound the echo leaves direct.
double direct(const playback::EchoSettings& echo) {
    double kept = 1.0;
    for (int t = 0; t < playback::kEchoTapsRendered && echo.echoCount != 0; ++t) {
        kept *= 1.0 - echo.echoStrengths[static_cast<std::size_t>(t)];
    }
    return kept;
}

TEST(MixPlan, TheRendererWeightFollowsTheDroneVolumeOnlyAboveTheDefault) {
    struct Case {
        int volume;
        playback::EchoSettings echo;
        int weight;
    };
    const std::vector<Case> cases = {
        {0, {}, 5},         {3, {}, 5},         {5, {}, 5},
        {6, {}, 6},         {9, {}, 9},         {20, {}, 20},
        {5, echoOff(), 18}, {0, echoOff(), 18}, {5, echoOnWithout(), 18},
        {-3, {}, -3},
    };
    for (const Case& c : cases) {
        for (int instru : {kVeena, kFlute1, kFlute2}) {
            EXPECT_EQ(mixWeights(instru, c.volume, c.echo).rendererWeight, c.weight)
                << "volume " << c.volume << ", instrument " << instru;
        }
    }
}

// The sound that leaves the echo direct has the same melody and drone with any echo, so that
// turning the echo down or off makes nothing louder.
TEST(MixPlan, EchoOffOrWeakerKeepsTheDirectLevels) {
    for (int instru : {kVeena, kFlute1}) {
        for (int volume : {0, 5, 9}) {
            MixWeights usual = mixWeights(instru, volume, {});
            for (const playback::EchoSettings& echo : {echoOff(), echoOnWithout()}) {
                MixWeights other = mixWeights(instru, volume, echo);
                EXPECT_NEAR(melodyGain(other) * direct(echo), melodyGain(usual) * direct({}),
                            0.01 * melodyGain(usual) * direct({}));
                EXPECT_NEAR(droneGain(other) * direct(echo), droneGain(usual) * direct({}), 1e-9);
            }
        }
    }
}

// The drone in proportion to its volume (9 is 5.1 dB over 5); the melody at its full level up
// to 5 and below it above.
TEST(MixPlan, TheDroneGrowsWithItsVolumeAndTheMelodyGivesWayAboveTheDefault) {
    for (int instru : {kVeena, kFlute2}) {
        EXPECT_EQ(droneGain(mixWeights(instru, 0, {})), 0.0);
        EXPECT_NEAR(droneGain(mixWeights(instru, 9, {})) / droneGain(mixWeights(instru, 5, {})),
                    9.0 / 5.0, 1e-12);
        EXPECT_EQ(melodyGain(mixWeights(instru, 0, {})), melodyGain(mixWeights(instru, 5, {})));
        EXPECT_LT(melodyGain(mixWeights(instru, 9, {})), melodyGain(mixWeights(instru, 5, {})));
    }
    EXPECT_GT(droneGain(mixWeights(kFlute1, 5, {})), droneGain(mixWeights(kVeena, 5, {})))
        << "the veena's decaying pluck gets the softer drone";
}

// Without the melody the drone keeps its gain and the melody's share is under a sample's step.
TEST(MixPlan, WithoutTheMelodyTheDroneKeepsItsLevel) {
    for (int instru : {kVeena, kFlute1}) {
        for (int volume : {0, 5, 9}) {
            for (const playback::EchoSettings& echo : {playback::EchoSettings{}, echoOff()}) {
                MixWeights usual = mixWeights(instru, volume, echo);
                MixWeights muted = withoutMelody(usual);
                EXPECT_NEAR(droneGain(muted), droneGain(usual), 1e-9) << instru << " " << volume;
                EXPECT_LT(melodyGain(muted) * 32768, 0.5);
                EXPECT_EQ(muted.strokeNumerator, usual.strokeNumerator);
                EXPECT_EQ(muted.strokeDenominator, usual.strokeDenominator);
            }
        }
    }
    EXPECT_EQ(withoutMelody(mixWeights(kVeena, -3, {})).rendererWeight, -3);
}

TEST(MixPlan, FluteStrokesSoundAtHalfTheirVolume) {
    MixWeights flute = mixWeights(kFlute1, 5, {});
    MixWeights veena = mixWeights(kVeena, 5, {});
    EXPECT_EQ(6 * flute.strokeNumerator / flute.strokeDenominator, 3);
    EXPECT_EQ(3 * flute.strokeNumerator / flute.strokeDenominator, 1);
    EXPECT_EQ(6 * veena.strokeNumerator / veena.strokeDenominator, 6);
}

TEST(MixPlan, ScaledDroneSamplesAreTruncatedAndHeldTo16Bits) {
    const std::vector<std::int16_t> loaded{0, 3, -3, 20000, -20000, 32767, -32768};
    std::vector<std::int16_t> out(loaded.size());
    scaleDrone(loaded, 0.5, out);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 1, -1, 10000, -10000, 16383, -16384}));
    scaleDrone(loaded, 2.0, out);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 6, -6, 32767, -32768, 32767, -32768}));
}

} // namespace
} // namespace melodra::wavexport
