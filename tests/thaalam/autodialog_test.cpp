/*
 * Drives the automatic thaalam dialog's rules without a window, by calling the click and press
 * methods that its buttons would call. The fixture chooses Auto in the menu and builds a dialog
 * over the shared ThaalamSettings; the tests then read the option fields, which hold zero-based
 * positions, and the settings, which hold musical values such as notes per aksharam. ok(32)
 * commits the options and cancel() puts the earlier values back. Since the settings belong to the
 * fixture, a second open() in one test starts from what the first dialog left there.
 */
#include "melodra/thaalam/autodialog.h"
#include "melodra/thaalam/thaalammenu.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace melodra::thaalam {
namespace {

// Only the first patternLength entries make up the cycle, so the comparison stops there and
// ignores what lies behind them.
std::vector<int> patternOf(const ThaalamSettings& s) {
    return {s.beatPattern.begin(), s.beatPattern.begin() + s.patternLength};
}

class AutoDialogTest : public ::testing::Test {
  protected:
    // Auto has to be chosen before the dialog is built: the menu step records the type that was
    // set before, and cancel() goes back to it. The dialog works on the fixture's settings
    // directly, so a test sees its changes without fetching a result.
    AutoThaalamDialog open() {
        chooseThaalamItem(settings, ThaalamItem::Auto);
        return AutoThaalamDialog(settings, messages, [this] { ++modified; });
    }

    ThaalamSettings settings;
    testing::FakeMessages messages;
    int modified = 0;
};

// Options count from 0, so four notes per aksharam show as nadaiOption 3. The stored 1300 samples
// equal none of the exact lengths 500, 1500 and 2500, yet they still select option 1.
TEST_F(AutoDialogTest, OpensOnTheStoredAadhiThaalam) {
    AutoThaalamDialog dialog = open();
    EXPECT_EQ(dialog.talaOption, kThriputa);
    EXPECT_EQ(dialog.jathiOption, kChathusra);
    EXPECT_EQ(dialog.nadaiOption, 3);
    EXPECT_EQ(dialog.durationOption, 1); // 1300 samples
    EXPECT_FALSE(dialog.chapuEnabled);
    EXPECT_FALSE(dialog.modernRoopakamEnabled);
    EXPECT_EQ(dialog.beatSlider, 6);
    EXPECT_EQ(dialog.countSlider, 3);
    EXPECT_GT(modified, 0); // selecting the options runs their click rules
}

// The first clickChapu() comes while the jathi is Chathusra, where Chapu is disabled, and so must
// leave Thriputa selected.
TEST_F(AutoDialogTest, ChapuNeedsKhandaOrMisraAndSelectsOneNote) {
    AutoThaalamDialog dialog = open();
    dialog.clickChapu();
    EXPECT_EQ(dialog.talaOption, kThriputa);
    for (int jathi : {kKhanda, kMisra}) {
        dialog.clickJathi(jathi);
        EXPECT_TRUE(dialog.chapuEnabled);
    }
    dialog.clickChapu();
    EXPECT_EQ(dialog.talaOption, kChapu);
    EXPECT_EQ(dialog.nadaiOption, 0);
}

struct ChapuCase {
    // The option's position in the dialog, whereas talaIndex is the value stored in the settings:
    // the single Chapu option becomes 7 with Khanda and 8 with Misra.
    int jathiOption;
    int talaIndex;
    std::vector<int> pattern;
};

TEST_F(AutoDialogTest, OkOnChapuGivesItsCycle) {
    for (const ChapuCase& c : std::vector<ChapuCase>{{kKhanda, 7, {1, 3, 1, 2, 3}},
                                                     {kMisra, 8, {2, 2, 3, 1, 3, 1, 3}}}) {
        // The second pass opens on the Khanda Chapu that the first one committed, so it also
        // covers changing from one Chapu to the other.
        AutoThaalamDialog dialog = open();
        dialog.clickJathi(c.jathiOption);
        dialog.clickChapu();
        dialog.ok(32);
        EXPECT_EQ(settings.talaIndex, c.talaIndex);
        EXPECT_EQ(patternOf(settings), c.pattern);
        EXPECT_EQ(settings.nadai, 1);
        EXPECT_EQ(settings.activeBeatCount, settings.patternLength);
        // The 32 passed to ok() is hundredths of a second per note. With one note per aksharam
        // that gives 0.32 * 11025 = 3528 samples.
        EXPECT_FLOAT_EQ(settings.samplesPerAksharam, 0.32F * 11025);
    }
}

// Stored tala 8 has to be split back into two options, Chapu and Misra, and nadai 1 into option 0.
TEST_F(AutoDialogTest, ReopeningAfterMisraChapuShowsChapuMisraAndOneNote) {
    AutoThaalamDialog first = open();
    first.clickJathi(kMisra);
    first.clickChapu();
    first.ok(32);
    AutoThaalamDialog again = open();
    EXPECT_EQ(again.talaOption, kChapu);
    EXPECT_EQ(again.jathiOption, kMisra);
    EXPECT_EQ(again.nadaiOption, 0);
    EXPECT_TRUE(again.chapuEnabled);
}

TEST_F(AutoDialogTest, LeavingChapuByThisraGivesThriputaAndTheNamedNadai) {
    // Chapu forces one note, so the nadai of the named talas is kept apart in this field. Six
    // notes come back as option 5 once the dialog leaves Chapu.
    settings.namedTalaNadai = 6;
    AutoThaalamDialog dialog = open();
    dialog.clickJathi(kKhanda);
    dialog.clickChapu();
    dialog.countSlider = 8;
    dialog.clickJathi(kThisra);
    EXPECT_EQ(dialog.talaOption, kThriputa);
    EXPECT_EQ(dialog.nadaiOption, 5);
    EXPECT_FALSE(dialog.chapuEnabled);
    EXPECT_EQ(dialog.countSlider, 3);
}

TEST_F(AutoDialogTest, ModernRoopakamGivesTwoBeatsAndAWaveWhateverTheNadai) {
    AutoThaalamDialog dialog = open();
    // This 4 is an option position, while the settings.jathi of 4 expected below is the number of
    // aksharams that Chathusra stands for.
    dialog.clickJathi(4);
    dialog.pressTalaName(kRoopaka, false);
    EXPECT_FALSE(dialog.modernRoopakamEnabled); // not with Sankeerna
    dialog.clickJathi(kChathusra);
    dialog.pressTalaName(kRoopaka, false);
    ASSERT_TRUE(dialog.modernRoopakamEnabled);
    dialog.toggleModernRoopakam(true);
    dialog.clickNadai(6);
    dialog.ok(32);
    EXPECT_EQ(settings.talaIndex, 9);
    EXPECT_EQ(settings.jathi, 4);
    EXPECT_EQ(patternOf(settings), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(settings.nadai, 7);
}

TEST_F(AutoDialogTest, QuickSelectionsSetTalaJathiAndNadai) {
    struct QuickCase {
        QuickSelect quick;
        int tala;
        int jathi;
        int nadai;
        bool modern;
    };
    // Two notes for the named talas appear as option 1 in the Modern Roopakam and Thriputa rows.
    // Aadhi and Ata ignore this value and set four notes, option 3.
    settings.namedTalaNadai = 2;
    for (const QuickCase& c :
         std::vector<QuickCase>{{QuickSelect::Aadhi, kThriputa, kChathusra, 3, false},
                                {QuickSelect::ModernRoopakam, kRoopaka, kChathusra, 1, true},
                                {QuickSelect::Thriputa, kThriputa, kThisra, 1, false},
                                {QuickSelect::Ata, kAta, kKhanda, 3, false}}) {
        AutoThaalamDialog dialog = open();
        dialog.pressQuickSelect(c.quick, false);
        EXPECT_EQ(dialog.talaOption, c.tala);
        EXPECT_EQ(dialog.jathiOption, c.jathi);
        EXPECT_EQ(dialog.nadaiOption, c.nadai);
        EXPECT_EQ(dialog.modernRoopakamChecked, c.modern);
    }
}

TEST_F(AutoDialogTest, RightPressesShowTheStructure) {
    AutoThaalamDialog dialog = open();
    dialog.pressTalaName(kAta, true);
    dialog.pressQuickSelect(QuickSelect::Ata, true);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Ata Thaalam - Laghu, Laghu, Dhrutham, Dhrutham",
                                        "Khanda Ata - Laghu(5), Laghu(5), Dhrutham, Dhrutham"}));
    EXPECT_EQ(dialog.talaOption, kThriputa); // a right press selects nothing
    EXPECT_EQ(dialog.quickSelectOption, -1);
}

TEST_F(AutoDialogTest, DurationOptionsGiveExactBeatLengthsAndCancelUndoesThem) {
    for (int option : {0, 1, 2}) {
        AutoThaalamDialog dialog = open();
        dialog.clickDuration(option);
        // A click writes the length into the settings at once, before any ok(), so cancel() has to
        // bring back the 1300.
        EXPECT_EQ(settings.beatSoundLengths[1], 500 + 1000 * option);
        dialog.cancel();
        EXPECT_EQ(settings.beatSoundLengths[1], 1300);
    }
}

// Opening the dialog has already switched the type to Auto and started eight beats. Cancel must
// undo that as well as the jathi click, or beats would go on under Manual.
TEST_F(AutoDialogTest, CancelAfterAutoFromManualLeavesManualWithoutBeats) {
    ASSERT_EQ(settings.thaalamType, ThaalamType::Manual);
    AutoThaalamDialog dialog = open();
    dialog.clickJathi(kKhanda);
    dialog.cancel();
    EXPECT_EQ(settings.thaalamType, ThaalamType::Manual);
    EXPECT_EQ(settings.activeBeatCount, 0);
    EXPECT_EQ(settings.jathi, 4);
    EXPECT_EQ(patternOf(settings), (std::vector<int>{1, 2, 2, 2, 1, 2, 1, 2}));
}

TEST_F(AutoDialogTest, OkRepairsNonPositiveNadaiFromAFile) {
    // Zero and negative values have no option of their own. The dialog shows them as one note, and
    // ok() stores 1 in both fields.
    settings.nadai = 0;
    settings.namedTalaNadai = -2;
    AutoThaalamDialog dialog = open();
    EXPECT_EQ(dialog.nadaiOption, 0);
    dialog.ok(32);
    EXPECT_EQ(settings.nadai, 1);
    EXPECT_EQ(settings.namedTalaNadai, 1);
}

} // namespace
} // namespace melodra::thaalam
