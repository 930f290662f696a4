/*
 * Checks the conversions between a melam number from 1 to 72, its seven-digit variant string and
 * its keyboard slots, and the state that ties them to the option controls and labels. The string
 * has one digit each for sa ri ga ma pa da ni, with sa and pa at 0. MelamState is filled in two
 * directions: ApplyVariants goes from the string to the controls, SetMelamFromOptions from the
 * controls to number, string and labels.
 */
#include "melodra/scale/melam.h"
#include "scale_fakes.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace melodra::scale {
namespace {

using melodra::testing::FakeMessages;

class FakeControls : public VariantControls {
  public:
    int selectedVariant(int swara) const override { return shown[swara]; }
    void showVariants(const std::array<int, 7>& swVar) override {
        shown = swVar;
        ++updates;
    }
    // Starts with the variants of melam 29, the number an unusable choice also falls back to.
    std::array<int, 7> shown{0, 2, 2, 1, 0, 2, 2};
    int updates = 0;
};

using testing::FakeLabels;

TEST(MelamToVariants, Examples) {
    const struct {
        int melam;
        const char* variants;
    } cases[] = {{1, "0101010"},  {15, "0121012"}, {29, "0221022"}, {36, "0321032"},
                 {37, "0102010"}, {65, "0222022"}, {72, "0322032"}};
    // Melam 15 shows the pattern: 14 / 6 and 14 % 6 both give 2, the third pair (1, 2), for ri-ga
    // and for da-ni. Ma is 1 up to melam 36 and 2 from 37 on, so 65 differs from 29 in ma alone.
    for (const auto& c : cases) {
        EXPECT_EQ(MelamToVariants(c.melam), c.variants) << c.melam;
    }
}

TEST(VariantsToMelam, RoundTripsAllSeventyTwo) {
    for (int melam = 1; melam <= 72; ++melam) {
        EXPECT_EQ(VariantsToMelam(MelamToVariants(melam)), melam);
    }
}

TEST(VariantsToMelam, RefusesPairsThatAreNoMelakarta) {
    // The usable pairs are 1-0, 1-1, 1-2, 2-1, 2-2 and 3-2, so 2-0, 3-1 and 3-0 are refused, as
    // are digits out of range and texts that are too short. 0 is free to mean refusal since melams
    // begin at 1.
    for (const char* text : {"0201022", "0311022", "0221020", "0222020", "0001010", "0101030",
                             "0331032", "0102", ""}) {
        EXPECT_EQ(VariantsToMelam(text), 0) << text;
    }
}

TEST(MelamNames, SeventyTwoWithTheirStoredSpellings) {
    const auto& names = melamNames();
    ASSERT_EQ(names.size(), 72U);
    EXPECT_EQ(names[0], "Kanakaangi");
    EXPECT_EQ(names[12], "Gaayakapriya");
    // The index is the melam number less one, and the blank at the end belongs to the stored name,
    // so trimming the table would fail here.
    EXPECT_EQ(names[16], "Sooryakaantham ");
    EXPECT_EQ(names[28], "Dheerasankaraabharanam");
    EXPECT_EQ(names[70], "Kosalam ");
    EXPECT_EQ(names[71], "Rasikapriya");
}

TEST(GetNoteVals, SlotsOfAMelamAndTheInvalidMessage) {
    FakeMessages messages;
    // Ri, ga, ma, da and ni add their variant to 0, 4, 6, 9 and 13. With "0221022" that gives 2,
    // 6, 7, 11 and 15; sa, pa and upper sa stay at 0, 9 and 16.
    EXPECT_EQ(GetNoteVals(29, messages), (std::array<int, 8>{0, 2, 6, 7, 9, 11, 15, 16}));
    EXPECT_EQ(GetNoteVals(1, messages), (std::array<int, 8>{0, 1, 4, 7, 9, 10, 13, 16}));
    EXPECT_EQ(GetNoteVals(72, messages), (std::array<int, 8>{0, 3, 6, 8, 9, 12, 15, 16}));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_FALSE(GetNoteVals(0, messages).has_value());
    EXPECT_FALSE(GetNoteVals(73, messages).has_value());
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"invalid melanum", "invalid melanum"}));
    EXPECT_FALSE(messages.entries[0].title.has_value());
}

TEST(MelamState, ApplyVariantsSetsSwVarAndControls) {
    MelamState state;
    FakeControls controls;
    // Only the string is set, as ApplyVariants takes the variants from there and hands the
    // controls the whole array in one update.
    state.melaStr = MelamToVariants(65);
    ApplyVariants(state, controls);
    EXPECT_EQ(state.swVar, (std::array<int, 7>{0, 2, 2, 2, 0, 2, 2}));
    EXPECT_EQ(controls.shown, state.swVar);
    EXPECT_EQ(controls.updates, 1);
}

TEST(MelamState, SetMelamFromOptionsShowsTheLabels) {
    MelamState state;
    FakeControls controls;
    FakeLabels labels;
    FakeMessages messages;
    controls.shown = {9, 1, 2, 1, 9, 1, 2}; // sa and pa read as 0 whatever the controls hold
    SetMelamFromOptions(state, controls, labels, messages);
    EXPECT_EQ(state.number, 15);
    EXPECT_EQ(state.melaStr, "0121012");
    EXPECT_EQ(labels.number, "15");
    EXPECT_EQ(labels.name, "Mayaamaalavagowla");
    EXPECT_EQ(labels.status, " Melam  15");
    EXPECT_TRUE(messages.entries.empty());
}

TEST(MelamState, ANonMelakartaFallsBackTo29) {
    MelamState state;
    FakeControls controls;
    FakeLabels labels;
    FakeMessages messages;
    controls.shown = {0, 3, 1, 1, 0, 2, 2};
    SetMelamFromOptions(state, controls, labels, messages);
    EXPECT_EQ(state.number, 29);
    // Number and labels go to 29, but swVar keeps the variants that were chosen, here ri 3 with ga
    // 1.
    EXPECT_EQ(state.swVar, (std::array<int, 7>{0, 3, 1, 1, 0, 2, 2}));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error in melam setting: being set to 29"});
    EXPECT_EQ(labels.status, " Melam  29");
    EXPECT_EQ(labels.name, "Dheerasankaraabharanam");
}

} // namespace
} // namespace melodra::scale
