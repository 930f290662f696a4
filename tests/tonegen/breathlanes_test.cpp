#include "tonegen/breathlanes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace tonegen {
namespace {

bool avx2() {
    return __builtin_cpu_supports("avx2");
}

uint32_t stepped(uint32_t x, uint64_t n) {
    for (uint64_t k = 0; k < n; ++k) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
    }
    return x;
}

TEST(BreathGenerator, JumpsAheadAsItsStepsGo) {
    const uint64_t jumps[] = {0, 1, 2, 7, 8, 255, 256, 257, 4095, 65535, 65536, 1000003};
    for (uint32_t x : {1u, 0x9E3779B9u, 0x80000000u, 0xffffffffu}) {
        for (uint64_t n : jumps) {
            EXPECT_EQ(generatorAfter(x, n), stepped(x, n)) << x << " after " << n;
        }
        // A whole period brings every state back.
        EXPECT_EQ(generatorAfter(x, 0xffffffffu), x);
        EXPECT_EQ(generatorAfter(x, 0xffffffffu + uint64_t{5}), stepped(x, 5));
    }
}

// The lanes' noise must be the serial chain's, sample for sample, whether the lanes' filters
// settle in their warm-up (the usual case), in part of them, or never (no warm-up: every lane's
// stretch worked out again serially).
TEST(BreathLanes, GiveTheSerialNoiseOfEveryPhrase) {
    if (!avx2()) {
        GTEST_SKIP() << "the processor has no AVX2";
    }
    struct Case {
        int64_t startTick;
        int64_t length;
        int32_t warmUp;
    };
    const Case cases[] = {
        {0, 0, breathWarmUp},
        {1, 1, breathWarmUp},
        {77, 9, breathWarmUp},
        {12345, fewestBreathLaneSamples, breathWarmUp},
        {905, 22050, breathWarmUp},
        {-3, 22051, breathWarmUp},
        {1 << 30, breathLaneSamples, breathWarmUp},
        {55, breathLaneSamples + 1, breathWarmUp},
        {8, 5000, 0},
        {9, 5000, 1},
        {10, 30000, 40},
        {11, 30000, 150},
        {12, 3, 7},
    };
    for (const Case& c : cases) {
        Breath seeded(c.startTick);
        // Also from the middle of a phrase, with the filters away from 0.
        for (int32_t run = 0; run < 2; ++run) {
            BreathState start = seeded.state();
            const int32_t* lanes = breathNoiseAvx2(start, c.length, c.warmUp);
            std::vector<int32_t> got(lanes, lanes + c.length);
            Breath serial(start);
            for (int64_t p = 0; p < c.length; ++p) {
                ASSERT_EQ(got[static_cast<size_t>(p)], serial.noise())
                    << "tick " << c.startTick << ", " << c.length << " samples, warm-up "
                    << c.warmUp << ", sample " << p;
            }
            for (int32_t k = 0; k < 1000; ++k) {
                seeded.noise();
            }
        }
    }
}

// The swell's table gives the levels its formula gives, up to and past its end, for the
// rates an export can have.
TEST(BreathSwell, TableGivesTheFormulasLevels) {
    for (int64_t rate : {11025, 8000, 44100, 1000000}) {
        int64_t rise = rate * 10 / 1000;
        int64_t fall = rate * 150 / 1000;
        Swell swell;
        swell.prepare(rise, fall);
        for (int64_t q : {int64_t{-5}, int64_t{0}, int64_t{1}, rise - 1, rise, rise + 1,
                          rise + fall - 1, rise + fall, rise + fall + 1, int64_t{1} << 40}) {
            EXPECT_EQ(swell.level(q), Breath::level(q, rise, fall)) << rate << " at " << q;
        }
        std::vector<int32_t> levels(300);
        for (int64_t q0 : {int64_t{0}, rise + fall - 100, rise + fall + 7}) {
            swell.levelsFrom(q0, 300, levels.data());
            for (int64_t j = 0; j < 300; ++j) {
                ASSERT_EQ(levels[static_cast<size_t>(j)], Breath::level(q0 + j, rise, fall))
                    << rate << " at " << q0 + j;
            }
        }
    }
}

// The breath added eight samples at a time is the scalar sum, at the extremes of the noise
// and the swell and for counts that leave a few samples over.
TEST(BreathSum, AddsAsTheScalarSum) {
    if (!avx2()) {
        GTEST_SKIP() << "the processor has no AVX2";
    }
    const int32_t noises[] = {-65535, -32769, -1, 0, 1, 7, 32767, 65535};
    const int32_t swells[] = {0, 1, 586, 3659, 3660};
    for (int32_t count : {0, 1, 8, 13, 256}) {
        std::vector<int64_t> melody(static_cast<size_t>(count));
        std::vector<int32_t> noise(melody.size());
        std::vector<int32_t> level(melody.size());
        for (size_t j = 0; j < melody.size(); ++j) {
            melody[j] = (j % 3 == 0 ? -1 : 1) * static_cast<int64_t>(j * 977);
            noise[j] = noises[j % std::size(noises)];
            level[j] = swells[(j / 8) % std::size(swells)];
        }
        std::vector<int64_t> summed = melody;
        addBreathAvx2(summed.data(), noise.data(), level.data(), count);
        for (size_t j = 0; j < melody.size(); ++j) {
            EXPECT_EQ(summed[j], melody[j] + Breath::scaled(noise[j], level[j])) << j;
        }
    }
}

} // namespace
} // namespace tonegen
