#include "melodra/speedpractice/countin.h"
#include "melodra/speedpractice/durations.h"
#include "melodra/speedpractice/practiceplay.h"
#include "melodra/speedpractice/speedup.h"
#include "melodra/thaalam/blockbeats.h"

#include <gtest/gtest.h>
#include <vector>

namespace melodra::speedpractice {
namespace {

// A phrase of three notes (two glides), a rest, a two-note phrase, in two blocks.
compiler::PlayData sample() {
    compiler::PlayData data;
    const std::vector<int> values = {153, 905, 2616, 513, 81,   2943, 511, 80,   3270, 515, 149,
                                     150, 257, 152,  905, 3488, 512,  0,   3924, 1023, 149, 139};
    std::copy(values.begin(), values.end(), data.tdata.begin());
    data.blkDataStart[1] = 11;
    data.blkDataStart[2] = 21;
    data.blkTextStart[1] = 20;
    data.blks = 1;
    data.dataLen = 21;
    return data;
}

std::vector<int> durationsOf(const compiler::PlayData& d) {
    return {d.tdata[3],  d.tdata[4],  d.tdata[6],  d.tdata[7], d.tdata[9],
            d.tdata[12], d.tdata[16], d.tdata[17], d.tdata[19]};
}

TEST(Kalam, HalvesOrQuartersEveryDurationAndKeepsTheWholeInTime) {
    const std::vector<int> written = durationsOf(sample());
    int total = 0;
    for (int d : written) {
        total += d;
    }
    for (int kalam : {1, 2, 3}) {
        SCOPED_TRACE(kalam);
        compiler::PlayData data = sample();
        applyKalam(data, kalam);
        std::vector<int> fast = durationsOf(data);
        int divisor = 1 << (kalam - 1);
        int sum = 0;
        int before = 0;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            // Each duration is its share of the running total: never more than a tick off.
            EXPECT_NEAR(fast[i], static_cast<double>(written[i]) / divisor, 1.0) << i;
            sum += fast[i];
            before += written[i];
            EXPECT_EQ(sum, before / divisor) << i;
        }
        EXPECT_EQ(sum, total / divisor);
        // Pitches, tone words and codes are as they were.
        compiler::PlayData plain = sample();
        for (int at : {0, 1, 2, 5, 8, 10, 11, 13, 14, 15, 18, 20, 21}) {
            EXPECT_EQ(data.tdata[at], plain.tdata[at]) << at;
        }
    }
}

TEST(CountIn, PutsOneRestBlockPerAksharamInFrontOfTheMusic) {
    compiler::PlayData data = sample();
    thaalam::ThaalamSettings settings;
    settings.samplesPerAksharam = 14112.0F; // 2048 ticks
    ASSERT_EQ(prependCountIn(data, settings), 8);
    EXPECT_EQ(data.blks, 9);
    for (int b = 0; b < 8; ++b) {
        int at = data.blkDataStart[b];
        EXPECT_EQ(at, 3 * b);
        EXPECT_EQ(data.tdata[at], compiler::kRestHead);
        EXPECT_EQ(data.tdata[at + 1], 2048);
        EXPECT_EQ(data.tdata[at + 2], compiler::kBlockEnd);
        EXPECT_EQ(data.blkTextStart[b], 1);
    }
    compiler::PlayData plain = sample();
    for (int b = 0; b <= 2; ++b) {
        EXPECT_EQ(data.blkDataStart[8 + b], plain.blkDataStart[b] + 24);
    }
    EXPECT_EQ(data.blkTextStart[9], 20);
    EXPECT_TRUE(std::equal(plain.tdata.begin(), plain.tdata.begin() + 22, data.tdata.begin() + 24));

    compiler::PlayData full;
    full.blks = 0;
    full.tdata.fill(compiler::kSkip);
    full.tdata.back() = compiler::kDataEnd;
    EXPECT_EQ(prependCountIn(full, settings), 0) << "no room";
}

// The count-in's blocks beat the cycle whatever the type; the music's first block restarts it
// with the type's own beats.
TEST(CountIn, TheBeatSwitchSoundsTheCountInAndRestartsForTheMusic) {
    for (auto type :
         {thaalam::ThaalamType::None, thaalam::ThaalamType::Manual, thaalam::ThaalamType::Auto}) {
        SCOPED_TRACE(static_cast<int>(type));
        thaalam::ThaalamSettings settings;
        thaalam::setThaalamType(settings, type);
        thaalam::BeatSwitch beatSwitch = thaalam::startBeats(settings);
        beatSwitch.countIn = 2;
        const std::vector<std::int32_t> rest = {150, 100, 149};
        std::vector<bool> restarts;
        std::vector<int> counts;
        for (int b = 0; b < 4; ++b) {
            restarts.push_back(thaalam::handOverBlock(settings, beatSwitch, rest).restartBeats);
            counts.push_back(settings.activeBeatCount);
        }
        int music = type == thaalam::ThaalamType::Auto ? 8 : 0;
        EXPECT_EQ(restarts, (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(counts, (std::vector<int>{8, 8, music, music}));
    }
}

TEST(SpeedUp, EachRepeatIsAStepFasterUpToTheLimit) {
    struct Case {
        SpeedUp speedUp;
        std::vector<int> percents;
    };
    const Case cases[] = {
        {{5, 120}, {100, 105, 110, 115, 120, 120}},
        {{10, 400}, {100, 110, 120, 130, 140, 150}},
        {{1, 103}, {100, 101, 102, 103, 103, 103}},
        {{0, 500}, {100, 101, 102, 103, 104, 105}}, // held to 1..10 and 101..400
        {{25, 100}, {100, 101, 101, 101, 101, 101}},
    };
    for (const Case& c : cases) {
        std::vector<int> percents;
        for (int repeat = 0; repeat < 6; ++repeat) {
            percents.push_back(speedPercent(c.speedUp, repeat));
        }
        EXPECT_EQ(percents, c.percents);
    }
}

int ticksOf(const compiler::PlayData& data) {
    int total = 0;
    for (int d : durationsOf(data)) {
        total += d;
    }
    return total;
}

// Second kalam with a count-in, and each repeat 5 % faster up to 120 %: the count-in sounds
// once, the repeats play the music alone, each at its speed with the beats spaced to match.
TEST(PracticePlay, EachRepeatPlaysTheMusicAStepFasterUpToTheLimit) {
    compiler::PlayData data = sample();
    thaalam::ThaalamSettings thaalam;
    PracticeSettings settings{2, true, true, SpeedUp{5, 120}};
    PracticePlay play;
    ASSERT_EQ(play.begin(settings, data, thaalam), 8);
    EXPECT_EQ(data.blks, 9);
    const int written = ticksOf(sample()) / 2; // second kalam
    struct Pass {
        int speed;
        float spacing;
        bool restarts;
    };
    const Pass passes[] = {{105, 13440.0F, true}, {110, 12829.09F, true}, {115, 12271.305F, true},
                           {120, 11760.0F, true}, {120, 11760.0F, false}, {120, 11760.0F, false}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.speed);
        EXPECT_EQ(play.repeat(data, thaalam), pass.restarts);
        EXPECT_EQ(play.speedPercent(), pass.speed);
        EXPECT_EQ(data.blks, 1) << "the count-in sounds once";
        EXPECT_FLOAT_EQ(thaalam.samplesPerAksharam, pass.spacing);
        EXPECT_EQ(ticksOf(data), written * 100 / pass.speed);
    }
    play.end(thaalam);
    EXPECT_EQ(thaalam.samplesPerAksharam, 14112.0F);
}

} // namespace
} // namespace melodra::speedpractice
