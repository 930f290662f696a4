#include "melodra/wavexport/savewav.h"
#include "melodra/wavexport/savewavchecks.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>
#include <limits>

namespace melodra::wavexport {
namespace {

using testing::FakeMessages;
using Entry = FakeMessages::Entry;

TEST(SaveWavChecks, EstimateAndConfirmation) {
    WavEstimate estimate = estimateWav(10.0F);
    // 10 s * 22050 bytes + 44 for the header. 220544 / 1024 is 215.4, given as 215, while 1.28 s
    // come to 27.6 and are shown as 28, so kilobytes are rounded to the nearest.
    EXPECT_EQ(estimate.bytes, 220544);
    EXPECT_EQ(estimate.kilobytes, 215);
    FakeMessages messages;
    // Answers are used up in order, so the same question is accepted first and declined the second
    // time.
    messages.answers = {Answer::Ok, Answer::Cancel};
    EXPECT_TRUE(confirmExport(1.28F, estimateWav(1.28F), messages));
    EXPECT_FALSE(confirmExport(1.28F, estimateWav(1.28F), messages));
    EXPECT_EQ(messages.entries[0],
              (Entry{"The .wav file will play for  1.28 second(s) and will be about  28 KB long  "
                     "A pentium PC may take about 1/5th the time to create and save the wav "
                     "file; it could be much more in slower systems",
                     "MELODRA - Save Wav", Buttons::OkCancel}));
}

TEST(SaveWavChecks, NothingToSave) {
    FakeMessages messages;
    EXPECT_FALSE(checkSomethingToSave(estimateWav(0.0F), messages));
    // 0.01 s is far below one kilobyte yet counts as something to save, so the decision cannot
    // rest on the rounded kilobytes.
    EXPECT_TRUE(checkSomethingToSave(estimateWav(0.01F), messages));
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"No notation for saving as wav", "MELODRA", std::nullopt}}));
}

TEST(SaveWavChecks, AnEstimateBeyondAWavFileIsRefused) {
    // NaN fails every ordinary comparison, so a plain "greater than the limit" test would let it
    // pass, and converting it or infinity to an integer is undefined. Such values must be caught
    // while still floating point.
    const float beyond[] = {1e12F, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float seconds : beyond) {
        SCOPED_TRACE(seconds);
        FakeMessages messages;
        EXPECT_FALSE(checkSomethingToSave(estimateWav(seconds), messages));
        EXPECT_EQ(messages.entries,
                  (std::vector<Entry>{{"The notation is too long to be saved as a wav file",
                                       "MELODRA", std::nullopt}}));
    }
    // 54 hours still fit the 32-bit sizes.
    WavEstimate longest = estimateWav(194000.0F);
    EXPECT_TRUE(longest.representable);
    // 4277700044, just under the 4294967295 that 32 bits hold. The LL keeps the product from
    // overflowing an int.
    EXPECT_EQ(longest.bytes, 194000LL * 22050 + 44);
}

TEST(SaveWavChecks, ARunOfClosingBracketsIsRefusedBeforeTheQuestion) {
    FakeMessages messages;
    EXPECT_FALSE(checkExportable(std::string(40, ')') + "sa ri ga", 3, 32, messages));
    // The refusal is the only entry, so no confirmation was shown before it.
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"The notation is too long to be saved as a wav file", "MELODRA",
                                   std::nullopt}}));
}

TEST(SaveWavChecks, FileNames) {
    FakeMessages messages;
    EXPECT_TRUE(checkWavName("/home/u/song.WAV", messages));
    EXPECT_TRUE(checkWavName("/home/u/song.wav", messages));
    EXPECT_FALSE(checkWavName("/home/u/song.txt", messages));
    EXPECT_FALSE(checkWavName("", messages));
    // Only the two refused names leave a message. The extension is matched without regard to case.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Invalid filename", "Invalid filename"}));

    EXPECT_EQ(proposedWavName("/home/u/varnam.mdr"), "/home/u/varnam.wav");
    // An empty proposal means that no name could be derived from the document's name.
    EXPECT_EQ(proposedWavName("*Untitled*"), "");
    EXPECT_EQ(proposedWavName("a.b"), "");
    EXPECT_EQ(proposedWavName("/home/u/varnam"), "");
}

TEST(SaveWavChecks, TheDroneVolumeIsHeldToTheLimit) {
    EXPECT_EQ(exportDroneVolume(5), 5);
    EXPECT_EQ(exportDroneVolume(0), 0);
    EXPECT_EQ(exportDroneVolume(std::numeric_limits<int>::max()), 20);
    EXPECT_EQ(exportDroneVolume(std::numeric_limits<int>::min()), -20);
}

} // namespace
} // namespace melodra::wavexport
