/*
 * Checks what happens to the thaalam as a play hands over its compiled blocks one after another.
 * startBeats() gives the switch for one play, and handOverBlock() looks at how a block begins,
 * updates the switch and settings.activeBeatCount, and reports whether to restart the beats,
 * whether a manual stroke is due and which element to play from. The play() helper runs a list of
 * blocks through this and keeps the outcome of each step.
 */
#include "melodra/thaalam/blockbeats.h"

#include <gtest/gtest.h>

namespace melodra::thaalam {
namespace {

const std::vector<std::int32_t> kPlain = {152, 0, 2616, 512, 80, 2943, 512, 149};
// kDollar and kPlus differ only in their first element, 146 against 147, so different results for
// the two can come only from that mark.
const std::vector<std::int32_t> kDollar = {146, 151, 0, 2616, 512, 149};
const std::vector<std::int32_t> kPlus = {147, 151, 0, 2616, 512, 149};

struct Step {
    BlockHandOver handOver;
    // Copied after the block, because the next hand-over may change the count in the settings.
    std::int32_t activeBeatCount;
};

// Takes the settings by reference and does not call restoreBeats(), so the caller sees the state
// in which the last block left them.
std::vector<Step> play(ThaalamSettings& settings,
                       const std::vector<std::vector<std::int32_t>>& blocks) {
    BeatSwitch beatSwitch = startBeats(settings);
    std::vector<Step> steps;
    for (const auto& block : blocks) {
        BlockHandOver handOver = handOverBlock(settings, beatSwitch, block);
        steps.push_back({handOver, settings.activeBeatCount});
    }
    return steps;
}

ThaalamSettings withType(ThaalamType type) {
    ThaalamSettings settings;
    setThaalamType(settings, type);
    return settings;
}

TEST(BlockBeats, AutoBeatsRestartOnlyAtTheFirstBlock) {
    ThaalamSettings settings = withType(ThaalamType::Auto);
    auto steps = play(settings, {kPlain, kPlain});
    EXPECT_TRUE(steps[0].handOver.restartBeats);
    EXPECT_FALSE(steps[1].handOver.restartBeats);
    EXPECT_EQ(steps[1].activeBeatCount, 8);
    EXPECT_EQ(steps[1].handOver.firstElement, 0U);
}

// The mark flips the switch: off at block 0, still off through two plain blocks, on again at block
// 3, which also restarts the cycle. firstElement is 1 both times, so the mark itself is stepped
// over.
TEST(BlockBeats, DollarAtTheStartKeepsBeatsSilentUntilTheNextDollar) {
    ThaalamSettings settings = withType(ThaalamType::Auto);
    auto steps = play(settings, {kDollar, kPlain, kPlain, kDollar, kPlain});
    EXPECT_EQ(steps[0].activeBeatCount, 0);
    EXPECT_EQ(steps[1].activeBeatCount, 0);
    EXPECT_EQ(steps[2].activeBeatCount, 0);
    EXPECT_EQ(steps[3].activeBeatCount, 8);
    EXPECT_TRUE(steps[3].handOver.restartBeats);
    EXPECT_EQ(steps[4].activeBeatCount, 8);
    EXPECT_FALSE(steps[4].handOver.restartBeats);
    EXPECT_EQ(steps[0].handOver.firstElement, 1U);
    EXPECT_EQ(steps[3].handOver.firstElement, 1U);
}

// A restart belongs to switching on. The second block only silences the beats, and the third
// starts the cycle anew.
TEST(BlockBeats, SwitchingOffDoesNotRestart) {
    ThaalamSettings settings = withType(ThaalamType::Auto);
    auto steps = play(settings, {kPlain, kDollar, kDollar});
    EXPECT_EQ(steps[1].activeBeatCount, 0);
    EXPECT_FALSE(steps[1].handOver.restartBeats);
    EXPECT_TRUE(steps[2].handOver.restartBeats);
    restoreBeats(settings);
    EXPECT_EQ(settings.activeBeatCount, 8);
}

TEST(BlockBeats, DollarHasNoEffectWithoutAutoButIsSkipped) {
    for (ThaalamType type : {ThaalamType::Manual, ThaalamType::None}) {
        ThaalamSettings settings = withType(type);
        auto steps = play(settings, {kPlain, kDollar, kPlain});
        for (const Step& step : steps) {
            EXPECT_EQ(step.activeBeatCount, 0);
            EXPECT_FALSE(step.handOver.strokeDue);
        }
        EXPECT_FALSE(steps[1].handOver.restartBeats);
        EXPECT_EQ(steps[1].handOver.firstElement, 1U);
    }
}

// The plus mark is stepped over under Auto too, but there it neither asks for a stroke nor
// disturbs the eight running beats.
TEST(BlockBeats, PlusMakesAStrokeDueOnlyWithManual) {
    ThaalamSettings manual = withType(ThaalamType::Manual);
    auto steps = play(manual, {kPlus, kPlain, kPlus});
    EXPECT_TRUE(steps[0].handOver.strokeDue);
    EXPECT_FALSE(steps[1].handOver.strokeDue);
    EXPECT_TRUE(steps[2].handOver.strokeDue);
    EXPECT_EQ(steps[2].activeBeatCount, 0);
    EXPECT_EQ(steps[2].handOver.firstElement, 1U);

    ThaalamSettings automatic = withType(ThaalamType::Auto);
    steps = play(automatic, {kPlain, kPlus});
    EXPECT_FALSE(steps[1].handOver.strokeDue);
    EXPECT_EQ(steps[1].activeBeatCount, 8);
    EXPECT_EQ(steps[1].handOver.firstElement, 1U);
}

TEST(BlockBeats, EveryPlayStartsWithTheSwitchOn) {
    ThaalamSettings settings = withType(ThaalamType::Auto);
    // This play ends with the count at 0, so the next one cannot take its eight beats from
    // activeBeatCount; startBeats() has to set them up afresh.
    play(settings, {kDollar});
    EXPECT_EQ(settings.activeBeatCount, 0);
    auto steps = play(settings, {kPlain});
    EXPECT_EQ(steps[0].activeBeatCount, 8);
    EXPECT_TRUE(steps[0].handOver.restartBeats);
}

} // namespace
} // namespace melodra::thaalam
