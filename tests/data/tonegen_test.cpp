#include "sounddata.h"
#include "soundfiles.h"
#include "tonegen/tonegen.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace melodra::data::test {
namespace {

// The synthesizer's own loader takes every table with every drone, and holds what our reader
// reads.
TEST(SoundDataTonegen, LoaderTakesEveryTableAndDrone) {
    std::vector<int16_t> srBuf(TONEGEN_DRONE_BUF_BYTES / 2);
    for (const Instrument& in : instruments()) {
        SCOPED_TRACE(in.file);
        Table t = readTable(in.file, in.waveforms);
        for (const Drone& d : allDrones()) {
            ASSERT_EQ(rdtbsrbn16(in.file, d.file.c_str(), srBuf.data(), in.instru, 0), 0) << d.file;
            auto drone = readWave(d.file).samples;
            EXPECT_EQ(srlen, int32_t(drone.size()));
            EXPECT_TRUE(std::equal(drone.begin(), drone.end(), srBuf.begin()));
        }
        EXPECT_EQ(numtb, t.stages);
        for (int k = 0; k < in.waveforms; ++k) {
            ASSERT_EQ(tblsize[k], t.lengths[k]);
            for (int i = 0; i < t.stages; ++i) {
                EXPECT_TRUE(std::equal(t.waves[k][i].begin(), t.waves[k][i].end(), wtb[k][i]));
            }
        }
    }
}

} // namespace
} // namespace melodra::data::test
