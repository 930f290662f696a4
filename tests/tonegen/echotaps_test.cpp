#include "tonegen/convert.h"
#include "tonegen/echotaps.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tonegen {
namespace {

// The taps of one sample, in order, by the three formulas of its sources.
int32_t tapped(int32_t y, int32_t i, const std::vector<EchoTap>& taps) {
    for (const EchoTap& tap : taps) {
        float keep = 1.0f - tap.share;
        float kept = keep * static_cast<float>(y);
        if (i < tap.silent) {
            y = truncate(kept + tap.share * 0.0f);
        } else if (i < tap.fromTail) {
            y = truncate(kept + tap.share * static_cast<float>(tap.tail[tap.tailIndex + i]));
        } else {
            y = truncate(kept + static_cast<float>(truncate(
                                    tap.share * static_cast<float>(tap.out[tap.blockIndex + i]))));
        }
    }
    return y;
}

// Eight samples at a time must give each sample what the taps in order give it, wherever the
// sources change (within a group of eight or at its edge), for strengths that truncate either
// way, and for a strength no setting gives, whose results are out of range.
TEST(EchoTaps, GiveEachSampleItsTapsInOrder) {
    if (!__builtin_cpu_supports("avx2")) {
        GTEST_SKIP() << "the processor has no AVX2";
    }
    std::mt19937 random(24);
    std::vector<int16_t> tail(5000);
    std::vector<int16_t> out(5000);
    for (size_t k = 0; k < tail.size(); ++k) {
        tail[k] = static_cast<int16_t>(random());
        out[k] = static_cast<int16_t>(random());
    }
    struct Split {
        int32_t silent;
        int32_t fromTail;
    };
    // With a run of 100 samples: all block, all tail, all silence, and changes inside and at
    // the edges of the groups of eight.
    const Split splits[] = {{0, 0},  {0, 100}, {100, 100}, {3, 3},  {8, 16},
                            {5, 61}, {0, 37},  {17, 17},   {96, 99}};
    const float shares[] = {0.25f, 0.16f, 0.1f, 0.05f, 0.9999f, -0.5f, 1e30f, NAN};
    for (int32_t count : {0, 5, 8, 100}) {
        for (size_t s = 0; s < std::size(splits); ++s) {
            std::vector<EchoTap> taps;
            for (int32_t t = 0; t < 4; ++t) {
                const Split& split = splits[(s + static_cast<size_t>(t)) % std::size(splits)];
                taps.push_back({std::min(split.silent, count), std::min(split.fromTail, count),
                                tail.data(), 300 + 7 * t, out.data(), 2000 - 400 * t,
                                shares[(s + static_cast<size_t>(t)) % std::size(shares)]});
            }
            std::vector<int32_t> samples(static_cast<size_t>(count));
            for (int32_t& y : samples) {
                y = static_cast<int32_t>(random() % 200001) - 100000;
            }
            std::vector<int32_t> echoed = samples;
            echoTapsAvx2(echoed.data(), count, taps.data(), static_cast<int32_t>(taps.size()));
            for (int32_t i = 0; i < count; ++i) {
                ASSERT_EQ(echoed[static_cast<size_t>(i)],
                          tapped(samples[static_cast<size_t>(i)], i, taps))
                    << "split " << s << ", " << count << " samples, sample " << i;
            }
        }
    }
}

} // namespace
} // namespace tonegen
