#include "fixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tonegen::testing {
namespace {

int bandTimesTen(int band, int stage) {
    return 10 * band + stage;
}
int minusOne(int, int) {
    return -1;
}

// The stage count is not limited here, so tests can also ask for counts the loader refuses. With 6
// stages of period 4 a waveform takes 2 + 48 bytes and the whole table 2 + 11 x 50 = 552.
std::vector<uint8_t> elevenWaveforms(int stages, int period = 4) {
    return tableBytes(static_cast<uint16_t>(stages),
                      constantWaveforms(stages, period, bandTimesTen));
}

class Loader : public ::testing::Test {
  protected:
    Fixture fixture;
    // 600 samples are 1200 bytes, above the least amount of drone data the loader accepts.
    std::vector<int16_t> drone = std::vector<int16_t>(600, 7);
};

TEST_F(Loader, LoadsEveryWaveformOfTheTable) {
    ASSERT_EQ(fixture.load(elevenWaveforms(6, 80), drone, 0), TONEGEN_OK);
    EXPECT_EQ(numtb, 6);
    // Counted in samples, not in the 1200 bytes of drone data.
    EXPECT_EQ(srlen, 600);
    EXPECT_EQ(tblsize[0], 80);
    EXPECT_EQ(tblsize[10], 80);
    EXPECT_EQ(wtb[3][5][79], 35);
    EXPECT_EQ(wtb[10][2][0], 102);
    EXPECT_EQ(fixture.droneBuffer[599], 7);
    EXPECT_TRUE(fixture.messages.empty());
}

TEST_F(Loader, StoresSamplesAsSignedWords) {
    ASSERT_EQ(fixture.load(tableBytes(2, constantWaveforms(2, 3, minusOne)), drone, 3), TONEGEN_OK);
    EXPECT_EQ(wtb[4][1][2], -1);
}

TEST_F(Loader, RefusesFilesThatCannotBeOpenedAndClearsTheTail) {
    std::string table = fixture.write("t.tbn", elevenWaveforms(6));
    std::string wave = fixture.write("d.wav", waveBytes(drone));
    std::string missing = fixture.path("missing");
    // Marks near both ends of the tail, to show that it is cleared even when the call fails on its
    // first file.
    tailbuf[5] = 9;
    tailbuf[TONEGEN_TAIL_SAMPLES - 1] = 9;
    // Both paths are missing here, and the table's error has to win, so the table is opened first
    // or at least reported first.
    EXPECT_EQ(rdtbsrbn16(missing.c_str(), missing.c_str(), fixture.droneBuffer.data(), 0, 0),
              TONEGEN_ERR_TABLE_OPEN);
    EXPECT_EQ(tailbuf[5], 0);
    EXPECT_EQ(tailbuf[TONEGEN_TAIL_SAMPLES - 1], 0);
    EXPECT_EQ(rdtbsrbn16(table.c_str(), missing.c_str(), fixture.droneBuffer.data(), 0, 0),
              TONEGEN_ERR_DRONE_OPEN);
    // Both files are good this time, so the refusal can only come from the instrument number 5.
    EXPECT_EQ(rdtbsrbn16(table.c_str(), wave.c_str(), fixture.droneBuffer.data(), 5, 0),
              TONEGEN_ERR_ARGUMENT);
    EXPECT_TRUE(fixture.messages.empty());
}

TEST_F(Loader, DroneDataBelowThousandBytesIsRefused) {
    std::string table = fixture.write("t.tbn", elevenWaveforms(6));
    // 44 header bytes leave 999 bytes of data, one too few.
    std::vector<uint8_t> shortDrone(1043, 1);
    std::string shortPath = fixture.write("short.wav", shortDrone);
    EXPECT_EQ(rdtbsrbn16(table.c_str(), shortPath.c_str(), fixture.droneBuffer.data(), 0, 0),
              TONEGEN_ERR_DRONE_SHORT);
    using Message = std::pair<std::string, std::string>;
    EXPECT_EQ(fixture.messages, std::vector<Message>{Message("SrFile Err,", " ")});

    // 1044 bytes leave exactly 1000, the smallest accepted amount. 1045 leave 1001, and the odd
    // last byte does not count as a sample.
    for (auto [fileBytes, samples] : {std::pair(1044, 500), std::pair(1045, 500)}) {
        std::string path = fixture.write("ok.wav", std::vector<uint8_t>(fileBytes, 1));
        EXPECT_EQ(rdtbsrbn16(table.c_str(), path.c_str(), fixture.droneBuffer.data(), 0, 0),
                  TONEGEN_OK);
        EXPECT_EQ(srlen, samples);
    }
}

TEST_F(Loader, ADroneThatCannotBeReadWholeIsRefused) {
    std::string table = fixture.write("t.tbn", elevenWaveforms(6));
    std::string folder = fixture.path("a folder.wav");
    std::filesystem::create_directory(folder);
    std::string fifo = fixture.path("fifo.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A folder can be opened for reading but not read, and a fifo has no size to rely on. Opening
    // a fifo in the usual blocking way waits for a writer, so a loader that did so would hang here
    // instead of failing.
    for (const std::string& drone : {folder, fifo}) {
        SCOPED_TRACE(drone);
        EXPECT_EQ(rdtbsrbn16(table.c_str(), drone.c_str(), fixture.droneBuffer.data(), 0, 0),
                  TONEGEN_ERR_DRONE_READ);
    }
}

TEST_F(Loader, ReadsNoMoreDroneThanTheBufferHolds) {
    std::vector<int16_t> longDrone(50000);
    for (size_t i = 0; i < longDrone.size(); ++i) {
        longDrone[i] = static_cast<int16_t>(i % 1000);
    }
    // Eight extra samples of -5 stand behind the permitted size and must survive the load.
    std::vector<int16_t> buffer(TONEGEN_DRONE_BUF_BYTES / 2 + 8, -5);
    std::string table = fixture.write("t.tbn", elevenWaveforms(6));
    std::string wave = fixture.write("d.wav", waveBytes(longDrone));
    EXPECT_EQ(rdtbsrbn16(table.c_str(), wave.c_str(), buffer.data(), 0, 0), TONEGEN_OK);
    EXPECT_EQ(srlen, TONEGEN_DRONE_BUF_BYTES / 2);
    // The buffer holds 45000 samples, so the last one stored is number 44999 of the file and the
    // remaining 5000 are left out.
    EXPECT_EQ(buffer[TONEGEN_DRONE_BUF_BYTES / 2 - 1], 44999 % 1000);
    EXPECT_TRUE(std::all_of(buffer.end() - 8, buffer.end(), [](int16_t s) { return s == -5; }));
}

TEST_F(Loader, StageCountsOutsideTwoToSixAreRefused) {
    struct Case {
        int stages;
        int32_t result;
    };
    for (Case c : {Case{0, TONEGEN_ERR_STAGES_LOW}, Case{1, TONEGEN_ERR_STAGES_LOW},
                   Case{7, TONEGEN_ERR_STAGES_HIGH}, Case{11, TONEGEN_ERR_STAGES_HIGH},
                   Case{12, TONEGEN_ERR_STAGES_HIGH}}) {
        // Needed because each round expects exactly one message, the one with its own stage count.
        fixture.messages.clear();
        EXPECT_EQ(fixture.load(elevenWaveforms(c.stages), drone, 0), c.result) << c.stages;
        using Message = std::pair<std::string, std::string>;
        EXPECT_EQ(fixture.messages,
                  std::vector<Message>{Message("numtb " + std::to_string(c.stages), "")});
    }
}

TEST_F(Loader, PeriodAboveEightyIsRefusedAfterTheWaveformsBeforeIt) {
    // Leaves known values of period 4 behind, so that the second load shows which waveforms it
    // replaced.
    ASSERT_EQ(fixture.load(elevenWaveforms(6), drone, 0), TONEGEN_OK);
    std::vector<Waveform> waveforms = constantWaveforms(6, 5, minusOne);
    waveforms[2] = Waveform(6, std::vector<int16_t>(81, 3));
    EXPECT_EQ(fixture.load(tableBytes(6, waveforms), drone, 0), TONEGEN_ERR_PERIOD);
    // Waveforms are stored as they are read and are not taken back on an error. Waveforms 0 and 1
    // are new by then, while waveform 2, with its period of 81, keeps the old period 4 and the old
    // value 10 x 2 + 0 = 20.
    EXPECT_EQ(tblsize[1], 5);
    EXPECT_EQ(wtb[1][5][4], -1);
    EXPECT_EQ(tblsize[2], 4);
    EXPECT_EQ(wtb[2][0][0], 20);
    EXPECT_TRUE(fixture.messages.empty());
}

TEST_F(Loader, TableEndingEarlyIsRefused) {
    std::vector<uint8_t> whole = elevenWaveforms(6);
    // The cuts fall before the stage count, inside it, inside the first period, one byte before
    // the end of the first waveform (51 bytes) and one byte before the end of the table.
    for (size_t length :
         {size_t{0}, size_t{1}, size_t{3}, size_t{2 + 2 + 6 * 4 * 2 - 1}, whole.size() - 1}) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        EXPECT_EQ(fixture.load(cut, drone, 0), TONEGEN_ERR_TABLE_SHORT) << length;
    }
    // A refused table must not stop a later good one from loading.
    EXPECT_EQ(fixture.load(whole, drone, 0), TONEGEN_OK);
}

TEST_F(Loader, ThirdTableReplacesOnlyWaveformZero) {
    ASSERT_EQ(fixture.load(elevenWaveforms(6), drone, 0), TONEGEN_OK);
    // Instrument 2 is content with a table of one waveform, which would be too short for the
    // instruments loaded above. Its period of 9 differs from the others' 4, so a wrongly replaced
    // size shows.
    std::vector<Waveform> single = {Waveform(6, std::vector<int16_t>(9, -1))};
    ASSERT_EQ(fixture.load(tableBytes(6, single), drone, 2), TONEGEN_OK);
    EXPECT_EQ(tblsize[0], 9);
    EXPECT_EQ(wtb[0][3][8], -1);
    for (int band = 1; band < TONEGEN_WAVEFORMS; ++band) {
        EXPECT_EQ(tblsize[band], 4);
        EXPECT_EQ(wtb[band][3][3], 10 * band + 3);
    }
}

TEST_F(Loader, DebugLevelShowsLengthsBytesAndCounters) {
    std::vector<int16_t> counting(600);
    for (size_t i = 0; i < counting.size(); ++i) {
        counting[i] = static_cast<int16_t>(i);
    }
    std::string table = fixture.write("t.tbn", elevenWaveforms(6, 4));
    std::string wave = fixture.write("d.wav", waveBytes(counting));
    ASSERT_EQ(rdtbsrbn16(table.c_str(), wave.c_str(), fixture.droneBuffer.data(), 3, 10),
              TONEGEN_OK);
    using Message = std::pair<std::string, std::string>;
    // The length message counts bytes, twice the number of samples. The positions are byte offsets
    // into the data: sample 6 lies at 12 and 13 as 6 and 0, and byte 11 is the high half of sample
    // 5. The last message gives 11 waveforms, 4 samples a period and 6 stages.
    EXPECT_EQ(fixture.messages, (std::vector<Message>{{"srlen 1200", ""},
                                                      {"srpos 11,SRDAT 0", ""},
                                                      {"srpos 12,SRDAT 6", ""},
                                                      {"srpos 13,SRDAT 0", ""},
                                                      {"srpos 14,SRDAT 7", ""},
                                                      {"m 11, k 4, j6", ""}}));
}

TEST(LoaderMessages, GoToStandardErrorWithoutAHandler) {
    Fixture fixture;
    std::string table = fixture.write("t.tbn", elevenWaveforms(6));
    std::string shortDrone = fixture.write("s.wav", waveBytes({1, 2, 3}));
    // Must follow the construction of the fixture, which installs its own handler.
    tonegen_set_message_handler(nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(rdtbsrbn16(table.c_str(), shortDrone.c_str(), fixture.droneBuffer.data(), 0, 0),
              TONEGEN_ERR_DRONE_SHORT);
    // Only the text and a line end are printed; the title that a handler would receive does not
    // appear.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "SrFile Err,\n");
}

} // namespace
// A FIFO as the wave table or the drone held the loader for ever in its open.
TEST_F(Loader, AFifoAsTableOrDroneIsRefusedWithoutWaiting) {
    std::string table = fixture.write("t.tbn", elevenWaveforms(6));
    std::string wave = fixture.write("d.wav", waveBytes(drone));
    std::string fifo = fixture.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string table, drone;
        int32_t result;
    } cases[] = {
        {fifo, wave, TONEGEN_ERR_TABLE_OPEN},
        {table, fifo, TONEGEN_ERR_DRONE_READ},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rdtbsrbn16(c.table.c_str(), c.drone.c_str(), fixture.droneBuffer.data(), 0, 0),
                  c.result);
    }
}

} // namespace tonegen::testing
