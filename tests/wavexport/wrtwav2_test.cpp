#include "melodra/wavexport/wrtwav2.h"
#include "support/fake_engine.h"
#include "support/fake_messages.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace melodra::wavexport {
namespace {

namespace fs = std::filesystem;
using testing::FakeEngine;
using testing::FakeMessages;
using Entry = FakeMessages::Entry;

constexpr std::uint32_t kEndingBytes = 2 * 1921;

std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the bytes together by hand, so the result does not depend on the machine's byte order. The
// top byte is cast first because shifting it as an int could reach the sign bit.
std::uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Runs each export in a folder of its own that holds the sound files it names.
class Wrtwav2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(folder.root());
        for (const char* name : {"flm16.tbn", "vnm16f.tbn", "sr2e.wav", "sr1e2.wav"}) {
            std::ofstream(name, std::ios::binary) << std::string(2000, '\1');
        }
        job.tdata = tdata;
        job.blks = 2;
        job.blkDataStart = blkDataStart;
        job.echo = &echo;
        job.thaalam = &thaalam;
        job.outputPath = (folder / "out.wav").string();
    }
    void TearDown() override { fs::current_path(previous); }

    // Three blocks: a rest of 300 samples, a "$" block of 200, a "+" block of 100. The export's
    // ending follows, a rest of 1921 ticks for the tail of four rounds of the echo's four taps
    // (16 x 827 samples), which the fake engine renders as 1921 samples.
    std::vector<std::int32_t> tdata{150, 300, 149, 146, 150, 200, 149,
                                    147, 150, 100, 149, 139, 139};
    std::vector<std::int32_t> blkDataStart{0, 3, 7, 11};
    playback::EchoSettings echo;
    thaalam::ThaalamSettings thaalam;
    playback::AudioBuffers buffers;
    FakeEngine engine;
    FakeMessages messages;
    WavExportJob job;
    melodra::testing::TempFolder folder;
    fs::path previous;
};

TEST_F(Wrtwav2Test, TheTuningChoosesTheDrone) {
    std::ofstream("sr2e-ni.wav", std::ios::binary) << std::string(2000, '\1');
    job.tuning = scale::DroneTuning::Ni;
    int srstr = 10;
    wrtwav2(job, srstr, engine, buffers, messages);
    EXPECT_EQ(engine.loads, std::vector<std::string>{"flm16.tbn|sr2e-ni.wav|3"});
    job.tuning = scale::DroneTuning::Ma;
    wrtwav2(job, srstr, engine, buffers, messages);
    ASSERT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(messages.entries[0].text,
              "Unable to open sr2e-ma.wav: wav file will not have sruthi sound");
}

TEST_F(Wrtwav2Test, WritesEveryBlockAndFillsInTheSizes) {
    int srstr = 10;
    WavExportReport report;
    EXPECT_EQ(wrtwav2(job, srstr, engine, buffers, messages, &report), 1200 + kEndingBytes);
    EXPECT_TRUE(report.complete);
    EXPECT_FALSE(report.soundsMissing);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(engine.loads, std::vector<std::string>{"flm16.tbn|sr2e.wav|3"});
    auto bytes = readBytes(job.outputPath);
    ASSERT_EQ(bytes.size(), 44U + 1200U + kEndingBytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 24), 11025U);
    EXPECT_EQ(le32(bytes, 28), 22050U);
    EXPECT_EQ(le32(bytes, 40), bytes.size() - 44);
    EXPECT_EQ(bytes[44], 100);
    EXPECT_EQ(bytes[bytes.size() - 2], 0) << "the ending fades to 0";
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
}

TEST_F(Wrtwav2Test, MarkersAreSkippedAndSwitchTheAutomaticBeats) {
    thaalam.thaalamType = thaalam::ThaalamType::Auto;
    int srstr = 5;
    wrtwav2(job, srstr, engine, buffers, messages);
    ASSERT_EQ(engine.renders.size(), 4U);
    // The first block restarts the grid; the "$" block switches the beats off.
    EXPECT_EQ(engine.renders[0].firstCode, 150);
    EXPECT_TRUE(engine.renders[0].restartBeats);
    EXPECT_EQ(engine.renders[0].activeBeatCount, 8);
    EXPECT_EQ(engine.renders[1].firstCode, 150);
    EXPECT_FALSE(engine.renders[1].restartBeats);
    EXPECT_EQ(engine.renders[1].activeBeatCount, 0);
    EXPECT_EQ(engine.renders[2].firstCode, 150);
    EXPECT_FALSE(engine.renders[3].restartBeats) << "the ending keeps the grid";
    EXPECT_EQ(thaalam.activeBeatCount, 8); // ready for the next play
}

TEST_F(Wrtwav2Test, ManualThaalamGivesNoAutomaticBeats) {
    thaalam.thaalamType = thaalam::ThaalamType::Manual;
    thaalam.activeBeatCount = 8; // a cycle chosen before, left for the manual beats
    int srstr = 5;
    wrtwav2(job, srstr, engine, buffers, messages);
    ASSERT_EQ(engine.renders.size(), 4U) << "three blocks and the ending";
    for (const auto& render : engine.renders) {
        EXPECT_EQ(render.activeBeatCount, 0);
    }
}

TEST_F(Wrtwav2Test, DroneVolumeIsLimitedForTheRenderAndGivenBack) {
    int srstr = 25;
    wrtwav2(job, srstr, engine, buffers, messages);
    // The engine gets at most 20, but the caller's variable must come back unchanged, because it
    // is passed in and used again after the export.
    EXPECT_EQ(engine.renders[0].srstr, 20);
    EXPECT_EQ(srstr, 25);
}

TEST_F(Wrtwav2Test, AMissingDroneGivesAFileWithoutDrone) {
    fs::remove("sr2e.wav");
    int srstr = 10;
    WavExportReport report;
    EXPECT_EQ(wrtwav2(job, srstr, engine, buffers, messages, &report), 1200 + kEndingBytes);
    EXPECT_TRUE(report.complete);
    EXPECT_TRUE(report.soundsMissing);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"Unable to open sr2e.wav: wav file will not have sruthi sound",
                                   "MELODRA - Sav Wav", std::nullopt}}));
    EXPECT_EQ(engine.loads, std::vector<std::string>{"flm16.tbn|vnm16f.tbn|3"});
    EXPECT_EQ(engine.renders[0].srstr, 0);
    EXPECT_EQ(srstr, 10);
}

TEST_F(Wrtwav2Test, TheDocumentsDroneFileIsUsedWhenSet) {
    job.srfile = "sr1e2.wav";
    int srstr = 5;
    wrtwav2(job, srstr, engine, buffers, messages);
    EXPECT_EQ(engine.loads, std::vector<std::string>{"flm16.tbn|sr1e2.wav|3"});
}

TEST_F(Wrtwav2Test, FailuresBeforeRenderingWriteNothing) {
    // The order matters: the last case deletes the tone table, and all cases share one folder, so
    // any case after it would fail for that reason too.
    const struct {
        int instru;
        std::int32_t loadCode;
        const char* removeFile;
        Entry message;
        std::int32_t result;
    } cases[] = {
        {5, 0, nullptr, {"Invalid Instrument Number 5", "MELODRA - Sav Wav", std::nullopt}, 0},
        {3,
         -40,
         nullptr,
         {"Error(1) in making wav file-40", "MELODRA - Save Wav", std::nullopt},
         -40},
        {3, 0, "flm16.tbn", {"File flm16.tbn not found", "MELODRA - Save Wav", std::nullopt}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.text);
        if (c.removeFile != nullptr) {
            fs::remove(c.removeFile);
        }
        FakeMessages caseMessages;
        engine.loadCode = c.loadCode;
        job.instru = c.instru;
        int srstr = 7;
        // Starts as complete, so the false checked below can only come from the export itself.
        WavExportReport report{true, false};
        EXPECT_EQ(wrtwav2(job, srstr, engine, buffers, caseMessages, &report), c.result);
        EXPECT_FALSE(report.complete);
        EXPECT_EQ(caseMessages.entries, std::vector<Entry>{c.message});
        EXPECT_EQ(srstr, 7);
        // A failure at this stage must not even create the output.
        EXPECT_FALSE(fs::exists(job.outputPath));
    }
}

TEST_F(Wrtwav2Test, ARenderFailureLeavesTheOldOutput) {
    std::ofstream(job.outputPath, std::ios::binary) << "old";
    // The first block has already been rendered when the second fails, so there is partial output
    // to discard.
    engine.failAtRender = 2;
    int srstr = 5;
    WavExportReport report;
    EXPECT_EQ(wrtwav2(job, srstr, engine, buffers, messages, &report), -55);
    EXPECT_FALSE(report.complete);
    // The message shows -110, twice the -55 that is returned.
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{"Error(2) in writing wav file -110",
                                                     "MELODRA - Save Wav", std::nullopt}}));
    auto bytes = readBytes(job.outputPath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    // The four sound files and out.wav; a sixth entry would be a leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

// A write that fails halfway through a long export (the file-size limit standing in for a full
// disk), while the earlier pieces are written beside the render: the export stops, the old
// output stays and nothing of the new one is left.
TEST_F(Wrtwav2Test, AWriteFailingHalfwayLeavesTheOldOutput) {
    std::ofstream(job.outputPath, std::ios::binary) << "old";
    tdata.clear();
    blkDataStart.clear();
    for (int k = 0; k < 40; ++k) {
        blkDataStart.push_back(static_cast<std::int32_t>(tdata.size()));
        tdata.insert(tdata.end(), {150, 20000, 149});
    }
    blkDataStart.push_back(static_cast<std::int32_t>(tdata.size()));
    tdata.insert(tdata.end(), {139, 139});
    job.tdata = tdata;
    job.blkDataStart = blkDataStart;
    job.blks = 39;
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    limited.rlim_cur = 600000; // a third of the 1.6 MB the export would take
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    int srstr = 5;
    WavExportReport report;
    wrtwav2(job, srstr, engine, buffers, messages, &report);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{"Disk full: the wav file was not written",
                                                     "MELODRA - Sav Wav", std::nullopt}}));
    EXPECT_LT(engine.renders.size(), 41U) << "the export stops at the fault";
    auto bytes = readBytes(job.outputPath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

TEST_F(Wrtwav2Test, AnExistingOutputIsReplaced) {
    std::ofstream(job.outputPath, std::ios::binary) << std::string(5000, 'x');
    int srstr = 5;
    wrtwav2(job, srstr, engine, buffers, messages);
    EXPECT_EQ(fs::file_size(job.outputPath), 44U + 1200U + kEndingBytes);
}

TEST_F(Wrtwav2Test, AnOutputInAMissingFolderIsReported) {
    job.outputPath = (folder / "no" / "such.wav").string();
    int srstr = 5;
    WavExportReport report;
    wrtwav2(job, srstr, engine, buffers, messages, &report);
    EXPECT_FALSE(report.complete);
    ASSERT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(messages.entries[0].title, "MELODRA - Writing Wav");
    // rfind with position 0 tests for a prefix, which leaves the rest of the text open.
    EXPECT_EQ(messages.entries[0].text.rfind("Error in writing wav file ", 0), 0U);
    // The output is opened before the first render, so a bad path is reported without rendering a
    // block.
    EXPECT_TRUE(engine.renders.empty());
}

} // namespace
} // namespace melodra::wavexport
