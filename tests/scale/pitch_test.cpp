#include "melodra/scale/dronetuning.h"
#include "melodra/scale/pitch.h"
#include "melodra/scale/scalemenus.h"
#include "melodra/thaalam/settings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace melodra::scale {
namespace {

constexpr int kVeena = 0;
constexpr int kThird = 2;
constexpr int kFlute = 3;

// Rows are variants; columns 0 to 20 hold three octaves of seven swaras, the lowest first, so
// column 8 is ri in the middle octave. A half goes to the even neighbour: 2756.5 becomes 2756, but
// 4651.5 becomes 4652.
TEST(PitchTable, LowerOctavesAreHalvedWithHalvesToEven) {
    PitchState state;
    LoadNaturalScale(state);
    EXPECT_EQ(state.freqTbl[0][14], 5233);
    EXPECT_EQ(state.freqTbl[0][7], 2616);
    EXPECT_EQ(state.freqTbl[0][0], 1308);
    EXPECT_EQ(state.freqTbl[1][8], 2756);  // 5513 / 2 = 2756.5
    EXPECT_EQ(state.freqTbl[3][12], 4652); // 9303 / 2 = 4651.5
    EXPECT_EQ(state.freqTbl[0][11], 3924);
    EXPECT_EQ(state.freqTbl[2][20], 9934);
    EXPECT_EQ(state.freqTbl[0][15], 0); // ri has no variant 0
    EXPECT_EQ(state.freqTbl[0][21], 0);
    for (int variant = 0; variant < 4; ++variant) {
        for (int octave = 0; octave < 3; ++octave) {
            // Columns 22 to 24 repeat ri and 25 to 27 repeat ni, one per octave, so they must
            // follow whenever another scale is loaded.
            EXPECT_EQ(state.freqTbl[variant][22 + octave], state.freqTbl[variant][7 * octave + 1]);
            EXPECT_EQ(state.freqTbl[variant][25 + octave], state.freqTbl[variant][7 * octave + 6]);
        }
    }
    LoadTemperedScale(state);
    EXPECT_EQ(state.freqTbl[2][20], 9878);
    EXPECT_EQ(state.freqTbl[2][13], 4939);
    EXPECT_EQ(state.freqTbl[1][22], state.freqTbl[1][1]);
}

TEST(NotePitch, FollowsSruthiInstrumentAndFineAdjustment) {
    PitchState state;
    LoadNaturalScale(state);
    SetSruthiRatio(state, 0, kVeena);
    EXPECT_EQ(state.srDiv, 10466);
    // Entry times srMul over srDiv: 3924 * 5233 / 10466 = 1962. The flute's divisor is a quarter
    // of the veena's, which puts the same column two octaves higher.
    EXPECT_EQ(notePitch(state, 0, 11), 1962);
    SetSruthiRatio(state, 0, kFlute);
    EXPECT_EQ(state.srDiv, 2616);
    EXPECT_EQ(notePitch(state, 0, 7), 5233);

    LoadTemperedScale(state);
    SetSruthiRatio(state, 7, kFlute);
    EXPECT_EQ(state.srMul, 7840);
    EXPECT_EQ(notePitch(state, 0, 14), 15683);

    const struct {
        int cents;
        int srDiv;
    } fine[] = {{60, 5055}, {-60, 5418}, {0, 5233}};
    for (const auto& f : fine) {
        // Must be set before SetSruthiRatio, which divides by it: 60 cents is a ratio of 1.0353,
        // and 5233 / 1.0353 rounds to 5055. A smaller divisor means a higher pitch.
        state.fineRatio = std::pow(2.0F, static_cast<float>(f.cents) / 1200.0F);
        SetSruthiRatio(state, 0, kThird);
        EXPECT_EQ(state.srDiv, f.srDiv) << f.cents;
    }
}

TEST(SruthiTable, EachTuningHasItsOwnDroneFile) {
    EXPECT_EQ(droneFile(2, DroneTuning::Pa), "sr2e.wav");
    EXPECT_EQ(droneFile(2, DroneTuning::Ma), "sr2e-ma.wav");
    EXPECT_EQ(droneFile(-3, DroneTuning::Ni), "srlo6-ni.wav");
    EXPECT_EQ(droneFile(7, DroneTuning::Ni), "sr5-ni.wav");
    for (int stored : {-1, 3, 100}) {
        EXPECT_EQ(droneTuningOf(stored), DroneTuning::Pa) << stored;
    }
    EXPECT_EQ(droneTuningOf(2), DroneTuning::Ni);
}

TEST(SruthiTable, FourteenPitchesFromLowAToHighASharp) {
    EXPECT_STREQ(sruthiEntry(-3).droneFile, "srlo6.wav");
    EXPECT_EQ(sruthiEntry(-3).srMul, 4400);
    EXPECT_STREQ(sruthiEntry(0).shortName, "1 kt (C)");
    EXPECT_STREQ(sruthiEntry(10).menuCaption, "&6.5 Kattai - A#");
    EXPECT_EQ(sruthiEntry(10).srMul, 9323);
    // A number that is not negative gets a blank where the minus sign would stand, hence the two
    // blanks before 25.
    EXPECT_EQ(fineAdjustCaption(25), "Fine Adjust Sruthi(current  25 cents)");
    EXPECT_EQ(fineAdjustCaption(-5), "Fine Adjust Sruthi(current -5 cents)");
}

class FakeMenuView : public ScaleMenuView {
  public:
    void checkScale(bool n) override { natural = n; }
    void checkSruthiItem(int item) override { checked = item; }
    void setFineAdjustCaption(const std::string& c) override { caption = c; }
    int fineAdjustDialogCents() const override { return dialogCents; }
    void refreshStatus() override { ++statusRefreshes; }
    void followDronePitch(int srIdx) override {
        dronePitches.push_back(srIdx);
        thaalam::setBeatSoundOffsets(thaalam, srIdx);
    }

    bool natural = true;
    int checked = -1;
    std::string caption;
    int dialogCents = 0;
    int statusRefreshes = 0;
    std::vector<int> dronePitches;
    thaalam::ThaalamSettings thaalam;
};

TEST(ScaleMenus, SruthiItemSetsDroneBeatOffsetAndChecks) {
    PitchState state;
    FakeMenuView view;
    ScaleMenus menus(state, view);
    menus.chooseSruthiItem(12, kFlute); // 6 kattai
    menus.chooseSruthiItem(3, kFlute);  // 1 kattai
    EXPECT_EQ(view.checked, 3);
    EXPECT_EQ(state.srIdx, 0);
    EXPECT_EQ(state.srMul, 5233);
    EXPECT_EQ(state.srDiv, 2616);
    EXPECT_EQ(menus.droneFile(), "sr1e2.wav");
    EXPECT_EQ(view.thaalam.beatSoundOffsets[1], 6044);
    EXPECT_EQ(view.thaalam.beatSoundOffsets[2], 6044);
    EXPECT_EQ(view.caption, "Fine Adjust Sruthi(current  0 cents)");
    EXPECT_EQ(view.statusRefreshes, 2);
    EXPECT_EQ(view.dronePitches, (std::vector<int>{9, 0}));
    menus.chooseSruthiItem(0, kFlute); // the lowest pitch's tone lies after all the others
    EXPECT_EQ(view.thaalam.beatSoundOffsets[1], 72044);
}

TEST(ScaleMenus, ScaleItemsSwapTheTableAndChecks) {
    PitchState state;
    FakeMenuView view;
    ScaleMenus menus(state, view);
    menus.chooseTemperedScale();
    EXPECT_TRUE(state.eqTemp);
    EXPECT_FALSE(view.natural);
    EXPECT_EQ(state.freqTbl[1][15], 5544);
    menus.chooseNaturalScale();
    EXPECT_FALSE(state.eqTemp);
    EXPECT_TRUE(view.natural);
    EXPECT_EQ(state.freqTbl[1][15], 5513);
    EXPECT_EQ(view.statusRefreshes, 2);
}

} // namespace
} // namespace melodra::scale
