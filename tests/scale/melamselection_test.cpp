/*
 * Drives the melam selection without a screen: the real MelamByNotes and MelamSelection work on
 * one shared MelamState, and fakes record what would be shown. A test puts the window at a melam,
 * clicks option buttons or opens and picks from a list, then compares the number, the variant
 * code, the buttons and the labels. The raga list tests write their own file into a scratch folder
 * and hand that folder to the window. Opening by notes comes before cancel, which goes back to the
 * melam held at that opening.
 */
#include "melodra/scale/melamlists.h"
#include "melodra/scale/melamselection.h"
#include "scale_fakes.h"
#include "scale_files.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace melodra::scale {
namespace {

using melodra::testing::FakeMessages;
using testing::FakeLabels;
using testing::FakeMetrics;
using testing::FakeOptionsView;
using testing::FakePicture;
using testing::FakeSelectionView;
using testing::ScratchFolder;

using Selection = std::array<int, 7>;
using Enabled = std::array<bool, 4>; // by variant number

// The main window's share of the melam selection, with fakes for what it shows.
struct Window {
    explicit Window(std::string appFolder = "./") : appFolder(std::move(appFolder)) {}
    MelamState melam;
    FakeLabels labels;
    FakePicture picture;
    FakeMessages messages;
    FakeOptionsView optionsView;
    FakeSelectionView view;
    int modifiedMarks = 0;
    std::string appFolder;
    MelamByNotes byNotes{{melam, labels, picture, messages, optionsView},
                         aapicdatainit(FakeMetrics{})};
    // The callbacks count the modified marks and hand out the folder that holds the raga file.
    MelamSelection selection{{melam, labels, byNotes, view, messages, [this] { ++modifiedMarks; },
                              [this] { return appFolder; }}};

    Selection selected() const {
        Selection result{};
        for (int swara : {1, 2, 3, 5, 6}) {
            result[swara] = byNotes.selectedVariant(swara);
        }
        return result;
    }
    Enabled enabled(int swara) const {
        Enabled result{};
        for (int v = 0; v < 4; ++v) {
            result[v] = byNotes.isEnabled(swara, v);
        }
        return result;
    }
    // Sets number, code, buttons and labels together, as a choice from a list would, so that a
    // case can begin at any melam.
    void startAt(int number) { chooseMelam(number, melam, byNotes, labels); }
};

constexpr Enabled kAll{true, true, true, true};

// Writes each group out as one line, so that a mismatch shows the whole group. The variant numbers
// do not all start at 0: ri, ma and da begin at 1, ga and ni at 0.
TEST(VariantGroups, CaptionsAndIndexesOfTheFiveGroups) {
    std::vector<std::string> seen;
    for (const VariantGroup& group : variantGroups()) {
        std::string line = std::to_string(group.swara) + " " + group.caption + ":";
        for (const VariantOption& option : group.options) {
            line += " " + std::to_string(option.variant) + " " + option.caption + ";";
        }
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 Rishabham: 1 Suddha Ri; 2 ChathuSru Ri; 3 ShadSru Ri;",
                        "2 Gaandhaaram: 0 Suddha Ga; 1 Saadha Ga; 2 Anthara Ga;",
                        "3 Madhyamam: 1 Suddha Ma; 2 Prathi Ma;",
                        "5 Dhaivatham: 1 Suddha Da; 2 ChathuSru Da; 3 ShadSru Da;",
                        "6 Nishaadham: 0 Suddha Ni; 1 Kaisiki iNi; 2 Kaakali NI;"}));
}

// Melam 29 has the code 0221022, and its ga and ni are both variant 2, which leaves each ri and da
// button enabled.
TEST(MelamByNotes, StartsAtMelam29WithEveryButtonEnabled) {
    Window window;
    EXPECT_EQ(window.selected(), (Selection{0, 2, 2, 1, 0, 2, 2}));
    for (int swara : {1, 2, 3, 5, 6}) {
        EXPECT_EQ(window.enabled(swara), kAll);
    }
}

// A click on ga or ni keeps the ri-ga or da-ni pair one that a melakarta has.
TEST(MelamByNotes, PairRulesOfGaOverRiAndNiOverDa) {
    const struct {
        const char* what;
        int start;
        int swara;
        int variant;
        Selection selected;
        Enabled ri;
        Enabled da;
        // The number follows from the three parts: 36 more for Prathi Ma, 6 for each step in the
        // ri-ga pairs, 1 for each step in the da-ni pairs, counted from 1. Pairs run 1-0, 1-1,
        // 1-2, 2-1, 2-2, 3-2. For code 0222022 that is 36 + 6 * 4 + 4 + 1 = 65.
        int melam;
        // Clicks on ga, ma and ni send the focus back to the editor; those on ri and da leave it
        // where it is.
        bool editorFocus;
    } cases[] = {
        {"Suddha Ga with ShadSru Ri",
         36,
         2,
         0,
         {0, 1, 0, 1, 0, 3, 2},
         {true, true, false, false},
         kAll,
         6,
         true},
        {"Saadha Ga with ShadSru Ri",
         36,
         2,
         1,
         {0, 2, 1, 1, 0, 3, 2},
         {true, true, true, false},
         kAll,
         24,
         true},
        {"Saadha Ga with Suddha Ri",
         6,
         2,
         1,
         {0, 1, 1, 1, 0, 3, 2},
         {true, true, true, false},
         kAll,
         12,
         true},
        {"Anthara Ga after Suddha Ga", 6, 2, 2, {0, 1, 2, 1, 0, 3, 2}, kAll, kAll, 18, true},
        {"Suddha Ga with Prathi Ma",
         72,
         2,
         0,
         {0, 1, 0, 2, 0, 3, 2},
         {true, true, false, false},
         kAll,
         42,
         true},
        {"Suddha Ni with ShadSru Da",
         36,
         6,
         0,
         {0, 3, 2, 1, 0, 1, 0},
         kAll,
         {true, true, false, false},
         31,
         true},
        {"Kaisiki iNi with ShadSru Da",
         36,
         6,
         1,
         {0, 3, 2, 1, 0, 2, 1},
         kAll,
         {true, true, true, false},
         34,
         true},
        {"Anthara Ga with Suddha Ga's ri",
         1,
         2,
         2,
         {0, 1, 2, 1, 0, 1, 0},
         kAll,
         {true, true, false, false},
         13,
         true},
        {"Prathi Ma", 29, 3, 2, {0, 2, 2, 2, 0, 2, 2}, kAll, kAll, 65, true},
        {"ShadSru Ri (no focus move)", 29, 1, 3, {0, 3, 2, 1, 0, 2, 2}, kAll, kAll, 35, false},
        {"Suddha Da (no focus move)", 29, 5, 1, {0, 2, 2, 1, 0, 1, 2}, kAll, kAll, 27, false},
        {"a greyed-out ri does nothing",
         1,
         1,
         3,
         {0, 1, 0, 1, 0, 1, 0},
         {true, true, false, false},
         {true, true, false, false},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        window.startAt(c.start);
        // Reset after the start position is set, so that the count can come from the click alone.
        window.optionsView.editorFocus = 0;
        window.byNotes.optionClicked(c.swara, c.variant);
        EXPECT_EQ(window.selected(), c.selected);
        EXPECT_EQ(window.enabled(1), c.ri);
        EXPECT_EQ(window.enabled(5), c.da);
        EXPECT_EQ(window.melam.number, c.melam);
        EXPECT_EQ(window.melam.melaStr, MelamToVariants(c.melam));
        EXPECT_EQ(window.labels.number, std::to_string(c.melam));
        EXPECT_EQ(window.labels.name, melamNames()[c.melam - 1]);
        EXPECT_EQ(window.labels.status, " Melam  " + std::to_string(c.melam));
        EXPECT_EQ(window.optionsView.editorFocus > 0, c.editorFocus);
        // The fake picture keeps its prints until it is cleared, so 8 and not 16 shows that a new
        // drawing replaces the previous one.
        EXPECT_EQ(window.picture.prints.size(), 8U) << "the keyboard shows the melam";
        EXPECT_TRUE(window.messages.entries.empty());
    }
}

TEST(MelamByNotes, OnlyTheSelectedButtonOfAGroupIsColoured) {
    Window window;
    window.startAt(36);
    // Melam 36 has ri 3, which ga 0 does not allow. The colour therefore has to move in two groups
    // on this one click.
    window.byNotes.optionClicked(2, 0); // moves ri to Suddha Ri as well
    const std::vector<std::pair<int, int>> selected = {{1, 1}, {2, 0}, {3, 1}, {5, 3}, {6, 2}};
    for (const VariantGroup& group : variantGroups()) {
        for (const VariantOption& option : group.options) {
            const bool isSelected =
                std::find(selected.begin(), selected.end(),
                          std::pair{group.swara, option.variant}) != selected.end();
            EXPECT_EQ(window.byNotes.background(group.swara, option.variant),
                      isSelected ? kSelectedOption : kOtherOption)
                << option.caption;
        }
    }
    EXPECT_EQ(kSelectedOption, (Colour{192, 255, 255}));
    EXPECT_EQ(kOtherOption, (Colour{255, 255, 255}));
}

// Loading the buttons from a code is kept apart from clicking them: the selection and the enabled
// ri and da buttons follow the code, but number, status and focus are left alone. A caller that
// changes melaStr has to set the number itself.
TEST(MelamByNotes, ApplyVariantsSetsTheButtonsWithoutDerivingTheMelam) {
    Window window;
    window.melam.melaStr = MelamToVariants(1);
    ApplyVariants(window.melam, window.byNotes);
    EXPECT_EQ(window.selected(), (Selection{0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(window.enabled(1), (Enabled{true, true, false, false}));
    EXPECT_EQ(window.enabled(5), (Enabled{true, true, false, false}));
    EXPECT_EQ(window.melam.number, 29) << "the number is the caller's to set";
    EXPECT_TRUE(window.labels.status.empty());
    EXPECT_EQ(window.optionsView.editorFocus, 0);

    // No ri button has variant 9, so ri stays at the 1 left by the first half of the test, while
    // the other digits are applied as usual.
    window.melam.melaStr = "0921022"; // a damaged code: ri keeps its button
    ApplyVariants(window.melam, window.byNotes);
    EXPECT_EQ(window.selected(), (Selection{0, 1, 2, 1, 0, 2, 2}));
}

TEST(MelamSelection, CancelRestoresTheMelamAndItsButtons) {
    const struct {
        int start;
        std::vector<std::pair<int, int>> clicks;
    } cases[] = {
        {29, {{2, 0}, {6, 1}, {3, 2}}},
        {36, {{2, 1}, {6, 0}, {1, 1}}},
        {1, {{2, 2}, {1, 3}, {6, 2}, {5, 3}, {3, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Window window;
        window.startAt(c.start);
        const Selection before = window.selected();
        const Enabled ri = window.enabled(1);
        const Enabled da = window.enabled(5);
        // Has to come before the clicks, since the melam at this moment is the one that cancel
        // brings back.
        window.selection.openByNotes();
        for (auto [swara, variant] : c.clicks) {
            window.byNotes.optionClicked(swara, variant);
        }
        // Had the clicks led back to the starting melam, the checks after cancel would prove
        // nothing.
        ASSERT_NE(window.melam.number, c.start);
        window.selection.cancel();
        EXPECT_EQ(window.melam.number, c.start);
        EXPECT_EQ(window.melam.melaStr, MelamToVariants(c.start));
        EXPECT_EQ(window.selected(), before);
        EXPECT_EQ(window.enabled(1), ri);
        EXPECT_EQ(window.enabled(5), da);
        EXPECT_EQ(window.labels.number, std::to_string(c.start));
        EXPECT_EQ(window.labels.name, melamNames()[c.start - 1]);
        EXPECT_FALSE(window.view.frame);
    }
}

TEST(MelamSelection, OkKeepsTheNewMelam) {
    Window window;
    window.selection.openByNotes();
    window.byNotes.optionClicked(3, 2);
    window.selection.ok();
    EXPECT_EQ(window.melam.number, 65);
    EXPECT_FALSE(window.view.frame);
}

TEST(MelamSelection, OpeningShowsOneThingAndMarksTheDocument) {
    ScratchFolder folder;
    folder.write(kRagaNamesFile, "Raagam                  Melam\r\nAbheri                  22\r\n");
    Window window(folder.prefix());
    // Both are shown beforehand, so the test can see that opening the melam list hides them.
    window.view.ragaList = window.view.frame = true;

    window.selection.openMelamList();
    EXPECT_TRUE(window.view.melamList);
    EXPECT_FALSE(window.view.ragaList);
    EXPECT_FALSE(window.view.frame);
    // Items count from 0, so melam 29 is item 28.
    EXPECT_EQ(window.view.melamItem, 28);
    EXPECT_EQ(window.view.focus, "melam list");
    EXPECT_EQ(window.view.log, std::vector<std::string>{"place melam list"});
    EXPECT_EQ(window.modifiedMarks, 1);
    // The same call toggles the list. Hiding it counts as a modification too, so the marks go to
    // 2.
    window.selection.openMelamList(); // a second click hides it again
    EXPECT_FALSE(window.view.melamList);
    EXPECT_EQ(window.modifiedMarks, 2);

    window.view.frame = true;
    window.selection.openRagaList();
    EXPECT_TRUE(window.view.ragaList);
    EXPECT_FALSE(window.view.frame);
    // Item 0 is the heading of the file; the selection starts on the first raga below it.
    EXPECT_EQ(window.view.ragaItem, 1);
    EXPECT_EQ(window.view.focus, "raga list");
    EXPECT_EQ(window.modifiedMarks, 3);

    window.view.melamList = true;
    // Emptied so that the eight labels found below must come from opening the frame.
    window.picture.prints.clear();
    window.selection.openByNotes();
    EXPECT_TRUE(window.view.frame);
    EXPECT_FALSE(window.view.melamList);
    EXPECT_FALSE(window.view.ragaList);
    EXPECT_EQ(window.view.log.back(), "place frame");
    EXPECT_EQ(window.picture.texts(),
              (std::vector<std::string>{"sa", "ri", "ga", "ma", "pa", "da", "ni", "Sa"}));
    EXPECT_EQ(window.modifiedMarks, 4);
    EXPECT_TRUE(window.messages.entries.empty());
}

TEST(MelamSelection, ChoosingFromTheMelamList) {
    const struct {
        int index;
        int melam;
        const char* status;
    } cases[] = {{0, 1, " Melam  1"}, {14, 15, " Melam  15"}, {71, 72, " Melam  72"}};
    for (const auto& c : cases) {
        Window window;
        window.selection.openMelamList();
        window.selection.chooseMelamItem(c.index);
        EXPECT_EQ(window.melam.number, c.melam);
        EXPECT_EQ(window.labels.status, c.status);
        EXPECT_EQ(window.labels.name, melamNames()[c.index]);
        // Builds the expected buttons from the digits of the code: melam 15 has the code 0121011,
        // so ri 1, ga 2, ma 1, da 1 and ni 1.
        EXPECT_EQ(window.selected(), [&] {
            Selection s{};
            for (int k = 0; k < 7; ++k) {
                s[k] = MelamToVariants(c.melam)[k] - '0';
            }
            return s;
        }());
        EXPECT_FALSE(window.view.melamList);
        EXPECT_EQ(window.view.focus, "editor");
    }
}

TEST(MelamSelection, TheRagaListIsReadAfreshAtEveryOpening) {
    ScratchFolder folder;
    const std::string file = "Raagam                  Melam\r\n"
                             "Abheri                  22\r\n"
                             "Hamsadhwani             29\r\n"
                             "Broken line\r\n"
                             "Out of range            99\r\n"
                             "Kanakangi                1\r\n";
    folder.write(kRagaNamesFile, file);
    Window window(folder.prefix());
    window.selection.openRagaList();
    // The second opening replaces the items: 6 lines, heading included, and not 12.
    window.selection.openRagaList();
    EXPECT_EQ(window.view.ragaItems.size(), 6U) << "each raga once";
    EXPECT_EQ(window.selection.ragaItems(), window.view.ragaItems);

    const struct {
        int index;
        int melam; // 0: the choice is ignored
    } cases[] = {{0, 0}, {1, 22}, {2, 29}, {3, 0}, {4, 0}, {5, 1}, {6, 0}, {-1, 0}};
    // Ignored are the heading, a line too short to reach the melam columns, the number 99, and an
    // index past the end or below 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // None of the listed ragas belongs to melam 65, so a number that stays 65 shows an ignored
        // choice. Emptying the status makes any later text the work of the choice itself.
        window.startAt(65);
        window.labels.status.clear();
        window.view.ragaList = true;
        window.selection.chooseRagaItem(c.index);
        if (c.melam == 0) {
            EXPECT_EQ(window.melam.number, 65);
            EXPECT_TRUE(window.labels.status.empty());
            // An ignored choice leaves the list open, so the user can pick again.
            EXPECT_TRUE(window.view.ragaList);
        } else {
            EXPECT_EQ(window.melam.number, c.melam);
            EXPECT_EQ(window.melam.melaStr, MelamToVariants(c.melam));
            EXPECT_EQ(window.labels.number, std::to_string(c.melam));
            EXPECT_EQ(window.labels.status, " Melam  " + std::to_string(c.melam));
            EXPECT_FALSE(window.view.ragaList);
        }
    }

    // Changed between two openings: the list shows the file as it is now.
    folder.write(kRagaNamesFile, "Raagam                  Melam\r\nMohanam                 28\r\n");
    window.selection.openRagaList();
    EXPECT_EQ(window.view.ragaItems, (std::vector<std::string>{"Raagam                  Melam",
                                                               "Mohanam                 28"}));
    EXPECT_TRUE(window.messages.entries.empty());
}

TEST(MelamSelection, AMissingRagaFileIsReportedAndTheListStaysHidden) {
    ScratchFolder folder;
    // The missing file has to come first: both passes share the folder, and the second one creates
    // the file, empty. Either way the list cannot be read.
    for (const char* bytes : {static_cast<const char*>(nullptr), ""}) {
        if (bytes != nullptr) {
            folder.write(kRagaNamesFile, bytes);
        }
        Window window(folder.prefix());
        // Left over from an earlier opening, these must be gone even though the reading fails.
        window.view.ragaItems = {"stale"};
        window.selection.openRagaList();
        EXPECT_EQ(window.messages.texts(),
                  std::vector<std::string>{"File RagaNames.txt not found"});
        EXPECT_FALSE(window.messages.entries[0].title.has_value());
        EXPECT_FALSE(window.view.ragaList);
        EXPECT_TRUE(window.view.ragaItems.empty());
        EXPECT_EQ(window.modifiedMarks, 0) << "nothing was opened";
    }
}

} // namespace
} // namespace melodra::scale
