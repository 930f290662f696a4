#include "play_rig.h"
#include "support/temp_folder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace melodra::playback::testing {
namespace {

namespace fs = std::filesystem;

std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first, as RIFF files store lengths: 10 27 00 00 (hex) gives 10000. The
// cast to an unsigned byte keeps values above 127 from spreading their sign. The caller must make
// sure that offset + 3 is inside the data.
std::uint32_t lengthAt(const std::vector<char>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
        value =
            (value << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(k)]);
    }
    return value;
}

// A program folder of its own, holding the flute's table and the drone of 2 kattai, and the
// working folder while the test runs (plays open their files by bare names).
class FineAdjustTest : public ::testing::Test {
  protected:
    FineAdjustTest() {
        for (const char* name : {"flm16.tbn", droneFile.c_str()}) {
            fs::copy_file(fs::current_path() / name, folder / name,
                          fs::copy_options::overwrite_existing);
        }
        previous = fs::current_path();
        fs::current_path(folder.root());
    }
    ~FineAdjustTest() override { fs::current_path(previous); }

    FineAdjust dialog() {
        return FineAdjust(rig.pitch, rig.fine, rig.messages, rig.pointer, folder.folderPath() + "/",
                          folder.folderPath() + "/");
    }
    std::string droneOfPlay() {
        rig.setBlocks({20});
        rig.control.StartPlay();
        rig.runToEnd();
        std::string load = rig.engine.loads.back();
        return load.substr(load.find('|') + 1, load.rfind('|') - load.find('|') - 1);
    }

    std::string droneFile = scale::sruthiEntry(2).droneFile;
    melodra::testing::TempFolder folder;
    fs::path previous;
    PlayRig rig;
};

TEST_F(FineAdjustTest, TwentyFiveCentsUpMakesAShorterDroneThatPlaysFollow) {
    FineAdjust adjust = dialog();
    EXPECT_EQ(adjust.load(), 0);
    EXPECT_EQ(adjust.loadedLabel(), "Adjusted Cents 0");
    EXPECT_EQ(adjust.barChanged(25), "Adjusted cents 25 (Up)");
    // 25 cents is a factor of 2^(25/1200), about 1.01454.
    EXPECT_NEAR(adjust.dialogFactor(), 1.01454, 1e-5);
    int srDiv = rig.pitch.srDiv;
    EXPECT_EQ(adjust.ok(25, true), "Fine Adjust Sruthi(current  25 cents)");
    // A higher pitch means a smaller divisor, hence the division.
    EXPECT_EQ(rig.pitch.srDiv, static_cast<int>(std::lround(srDiv / 1.0145453)));

    std::vector<char> source = bytesOf(folder / droneFile);
    std::vector<char> made = bytesOf(folder / kTempDroneFile);
    // The samples start after 12 bytes of RIFF header, 8 of format chunk header, the format data
    // and 8 of data chunk header. Byte 16 holds the format data's size, so a size of 16 gives 44.
    // This holds for files with no other chunk between the two.
    std::size_t header = static_cast<std::uint8_t>(source[16]) + 28U;
    double shorter = 1.0 - static_cast<double>(made.size() - header) /
                               static_cast<double>(source.size() - header);
    // 1 - 1 / 1.01454 is about 0.0143: the raised drone has that much less sample data.
    EXPECT_NEAR(shorter, 0.0143, 0.0005);
    EXPECT_TRUE(std::equal(source.begin() + 8, source.begin() + 40, made.begin() + 8));
    // Both lengths must fit the new size: the one at 4 leaves out the first 8 bytes, the one just
    // before the samples counts only the samples.
    EXPECT_EQ(lengthAt(made, 4), made.size() - 8);
    EXPECT_EQ(lengthAt(made, header - 4), made.size() - header);
    EXPECT_EQ(made[header], source[header]) << "the first sample is copied";
    // The stored ratio tells for which adjustment the temporary file was made; a failed attempt
    // leaves it at 0.
    EXPECT_EQ(rig.fine.srTempRatio, rig.pitch.fineRatio);

    EXPECT_EQ(droneOfPlay(), kTempDroneFile);
    FineAdjust again = dialog();
    EXPECT_EQ(again.load(), 25);
    EXPECT_EQ(again.loadedLabel(), "Adjusted Cents 25");
    EXPECT_EQ(again.barChanged(-25), "Adjusted cents -25 (Down)");
}

// The drone of a tuning plays in its place, and a temporary drone made in another tuning is
// made again, from the drone of the tuning now chosen, before a play uses it.
TEST_F(FineAdjustTest, ATuningChangeMakesTheTemporaryDroneAgain) {
    const std::string ma = scale::droneFile(2, scale::DroneTuning::Ma);
    // Plays open it by its bare name; a temporary drone is made from the program folder's.
    fs::copy_file(previous / ma, folder / ma, fs::copy_options::overwrite_existing);
    fs::copy_file(previous / ma, fs::path(picturesFolder()) / ma,
                  fs::copy_options::overwrite_existing);
    rig.pitch.droneTuning = scale::DroneTuning::Ma;
    EXPECT_EQ(droneOfPlay(), ma);
    rig.pitch.droneTuning = scale::DroneTuning::Pa;
    dialog().ok(25, true);
    std::vector<char> fromPa = bytesOf(folder / kTempDroneFile);
    EXPECT_EQ(droneOfPlay(), kTempDroneFile);
    rig.pitch.droneTuning = scale::DroneTuning::Ma;
    EXPECT_EQ(droneOfPlay(), kTempDroneFile);
    EXPECT_EQ(rig.fine.srTempTuning, scale::DroneTuning::Ma);
    std::vector<char> fromMa = bytesOf(folder / kTempDroneFile);
    EXPECT_NE(fromMa, fromPa);
    FineAdjustState direct;
    fs::create_directories(folder / "direct");
    ASSERT_TRUE(makeTempDrone(2, scale::DroneTuning::Ma,
                              {folder.folderPath() + "/", folder.folderPath() + "/direct/"},
                              rig.pitch.fineRatio, direct, rig.messages, rig.pointer));
    EXPECT_EQ(bytesOf(folder / "direct" / kTempDroneFile), fromMa);
    EXPECT_TRUE(rig.messages.entries.empty());
}

TEST_F(FineAdjustTest, OkAtZeroGoesBackToTheStandardDrone) {
    int srDiv = rig.pitch.srDiv;
    FineAdjust first = dialog();
    first.load();
    first.barChanged(25);
    first.ok(25, false);
    FineAdjust back = dialog();
    back.load();
    back.barChanged(0);
    // At 0 cents no temporary file is made, even though the box is ticked.
    EXPECT_EQ(back.ok(0, true), "Fine Adjust Sruthi(current  0 cents)");
    // The divisor was rounded on the way up and again on the way back, so it may end one off.
    EXPECT_NEAR(rig.pitch.srDiv, srDiv, 1) << "multiplied back by the old factor";
    EXPECT_EQ(rig.pitch.fineRatio, 1.0F);
    EXPECT_FALSE(fs::exists(folder / kTempDroneFile));
    EXPECT_EQ(droneOfPlay(), droneFile);
    EXPECT_TRUE(rig.messages.entries.empty());
}

TEST_F(FineAdjustTest, WithoutTheTemporaryFileTheNextPlayHasNoDrone) {
    FineAdjust adjust = dialog();
    adjust.load();
    adjust.barChanged(-40);
    adjust.ok(-40, false);
    EXPECT_FALSE(fs::exists(folder / kTempDroneFile));
    // The drone must be audible for the missing file to matter; the play then sets the volume to
    // 0, which also keeps the second play quiet about it.
    rig.srstr = 5;
    droneOfPlay();
    EXPECT_EQ(rig.messages.texts(),
              (std::vector<std::string>{
                  "To create temporary sruthi file redo sruthi adjust with 'Create temporary "
                  "sruthi file' checked\r\nTemporary Sruthi file not created. Sruthi Volume being "
                  "set to 0\r\n Sruthi Volume has to be manually reset for playing normal "
                  "sruthis"}));
    EXPECT_EQ(rig.srstr, 0);
    EXPECT_EQ(rig.view.droneChecked, 0);
    EXPECT_EQ(rig.engine.renders.back().srstr, 0);
    droneOfPlay();
    EXPECT_EQ(rig.messages.entries.size(), 1U) << "with volume 0 nothing more is said";
}

TEST_F(FineAdjustTest, AnotherDronePitchForgetsTheAdjustment) {
    FineAdjust adjust = dialog();
    adjust.load();
    adjust.barChanged(30);
    adjust.ok(30, false);
    rig.scaleMenus.chooseSruthiItem(6, rig.instru); // 3 kattai
    FineAdjust fresh = dialog();
    EXPECT_EQ(fresh.load(), 0);
    EXPECT_EQ(fresh.loadedLabel(), "");
    // The fixture copied only the drone of 2 kattai, so the one now chosen has to be brought in.
    fs::copy_file(previous / scale::sruthiEntry(3).droneFile,
                  folder / scale::sruthiEntry(3).droneFile);
    EXPECT_EQ(droneOfPlay(), scale::sruthiEntry(3).droneFile);
    EXPECT_TRUE(rig.messages.entries.empty());
}

TEST_F(FineAdjustTest, AFileErrorLeavesTheTemporaryDroneUnmade) {
    // With the source drone gone, ok has nothing to resample and must report the error.
    fs::remove(folder / droneFile);
    FineAdjust adjust = dialog();
    adjust.load();
    adjust.barChanged(10);
    adjust.ok(10, true);
    ASSERT_EQ(rig.messages.entries.size(), 1U);
    // rfind from position 0 finds only a match at the very start; what follows in the message is
    // left open.
    EXPECT_EQ(rig.messages.entries[0].text.rfind("Error in file access ", 0), 0U);
    EXPECT_NE(rig.messages.entries[0].text.find(
                  " Temporary Sruthi file not created. Use 0 sruthi Volume"),
              std::string::npos);
    EXPECT_EQ(rig.fine.srTempRatio, 0.0F);
    // The busy pointer must be taken back on the failing path as well.
    EXPECT_FALSE(rig.pointer.busy);
}

// The temporary drone goes to the cache folder, and a link planted there at its name (pointing
// at a file of the user's) is replaced, not written through.
TEST_F(FineAdjustTest, TheTemporaryDroneNeverWritesThroughALinkPlantedAtItsName) {
    fs::path cache = folder / "cache";
    fs::create_directories(cache);
    fs::path victim = folder / "victim.txt";
    std::ofstream(victim, std::ios::binary) << "36 bytes of the user's own precious.";
    fs::create_symlink(victim, cache / kTempDroneFile);
    FineAdjust adjust(rig.pitch, rig.fine, rig.messages, rig.pointer, folder.folderPath() + "/",
                      cache.string() + "/");
    adjust.load();
    adjust.barChanged(25);
    adjust.ok(25, true);
    EXPECT_TRUE(rig.messages.entries.empty());
    EXPECT_EQ(fs::file_size(victim), 36U);
    EXPECT_FALSE(fs::is_symlink(cache / kTempDroneFile));
    EXPECT_GT(fs::file_size(cache / kTempDroneFile), 1000U);
    EXPECT_FALSE(fs::exists(folder / kTempDroneFile)) << "nothing in the program folder";
}

TEST_F(FineAdjustTest, TrialsPlayOneNoteAtTheAdjustedPitch) {
    FineAdjust adjust = dialog();
    adjust.load();
    adjust.barChanged(25);
    EXPECT_EQ(adjust.trialPitch(true), std::lround(rig.pitch.srMul * 1.0145453));
    // A quarter of the pitch is two octaves lower.
    EXPECT_EQ(adjust.trialPitch(false), std::lround(rig.pitch.srMul * 1.0145453 / 4));
    rig.view.loop = true;
    // playTrial waits inside the call and no test code ticks the timers, so the device clock moves
    // only through this hook, 10 samples at a time.
    rig.view.onPendingEvents = [&] { rig.audio.advance(10); };
    rig.control.playTrial(3, adjust.trialPitch(true), "sr1e2.wav");
    EXPECT_EQ(rig.data.tdata[0], 151);
    EXPECT_EQ(rig.data.tdata[2], adjust.trialPitch(true));
    EXPECT_EQ(rig.data.tdata[3], 2000);
    EXPECT_TRUE(rig.view.loop) << "the Loop box is given back";
    EXPECT_FALSE(rig.audio.isOpen);
}

} // namespace
} // namespace melodra::playback::testing
