#include "tonegen/breathlanes.h"

#include <cstdint>
#include <gtest/gtest.h>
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

} // namespace
} // namespace tonegen
