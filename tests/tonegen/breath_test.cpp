#include "tonegen/breath.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace tonegen {
namespace {

// The breath of samples q0 .. q0 + length - 1, added in runs of the given size.
std::vector<int64_t> breathInRuns(int64_t q0, int32_t length, int32_t run, int64_t rise,
                                  int64_t fall) {
    Breath breath(905);
    std::vector<int64_t> values(static_cast<size_t>(length), 0);
    for (int32_t done = 0; done < length; done += run) {
        breath.addTo(values.data() + done, std::min(run, length - done), q0 + done, rise, fall);
    }
    return values;
}

// A one-sample run starts each slope afresh from its division, so the stepped slopes of long
// runs must give the very same samples, wherever the swell's parts begin and end.
TEST(Breath, LongRunsBreatheLikeSingleSamples) {
    struct Case {
        int64_t q0;
        int64_t rise;
        int64_t fall;
    };
    const Case cases[] = {{0, 110, 1653}, {0, 1, 1},     {-7, 3, 5},        {0, 3660, 3074},
                          {5, 7, 3661},   {100, 1, 300}, {-300, 441, 6615}, {2000, 110, 1653}};
    for (const Case& c : cases) {
        std::vector<int64_t> single = breathInRuns(c.q0, 3000, 1, c.rise, c.fall);
        for (int32_t run : {2, 37, 256, 1000}) {
            EXPECT_EQ(breathInRuns(c.q0, 3000, run, c.rise, c.fall), single)
                << "q0 " << c.q0 << " rise " << c.rise << " fall " << c.fall << " run " << run;
        }
    }
}

} // namespace
} // namespace tonegen
