#include "compiler/compiler_fixture.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/workspace.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::workspace {
namespace {

class RecordingPlayControls : public PlayControls {
  public:
    void enablePlayButton() override { calls.emplace_back("play enabled"); }
    void enablePauseButton() override { calls.emplace_back("pause enabled"); }
    void startPlay() override { calls.emplace_back("start play"); }
    void startSegmentTimer() override { calls.emplace_back("segment timer"); }
    void restartAutoBeats() override { calls.emplace_back("auto beats"); }
    void applySruthiRatio(int instru) override {
        calls.push_back("sruthi ratio " + std::to_string(instru));
    }
    std::vector<std::string> calls;
};

// The window's side of a compile: what the workspace shows of the compiler's results.
class PlayCompileTest : public ::testing::Test {
  protected:
    PlayCompileTest() { w.instru = 0; }

    melodra::testing::FakeMessages messages;
    melodra::testing::FakeEditor editor;
    melodra::testing::FakeTempoBox tempoBox{"32"};
    melodra::testing::FakePointer pointer;
    compiler::testing::FakeVariantControls controls;
    compiler::testing::FakeMelamLabels labels;
    RecordingPlayControls playControls;
    SilentDocumentView view;
    SilentRecentMenu recentMenu;
    std::function<void()> pendingEvents;
    Workspace w{WorkspaceServices{messages, editor, tempoBox, pointer, controls, labels,
                                  playControls, view, recentMenu, [this] {
                                      if (pendingEvents) {
                                          pendingEvents();
                                      }
                                  }}};
};

TEST_F(PlayCompileTest, DashesGrowTheSelectionAndNothingStarts) {
    editor.content = "sa | $pa +ri ga - ma";
    editor.select(5, 7); // "$pa +ri"
    ASSERT_EQ(w.compilePlay(editor.selectedText(), 5, true), compiler::kCompileDone);
    EXPECT_EQ(editor.content, "sa | $-pa +-ri ga - ma");
    EXPECT_EQ(editor.start, 5);
    EXPECT_EQ(editor.length, 9);
    EXPECT_TRUE(playControls.calls.empty()); // starting is the player's
    EXPECT_EQ(pointer.history, (std::vector<bool>{true, false}));

    editor.content = "+sa ri ga ma";
    editor.select(0, 0);
    ASSERT_EQ(w.compilePlay(editor.content, 0, true), compiler::kCompileDone);
    EXPECT_EQ(editor.content, "+-sa ri ga ma");
    editor.setTextCount = 0;
    ASSERT_EQ(w.compilePlay("sa ri", 0, true), compiler::kCompileDone);
    EXPECT_EQ(editor.setTextCount, 0); // nothing inserted, nothing put back
}

TEST_F(PlayCompileTest, ReadsTheMelamFromTheControls) {
    controls.shown = {0, 1, 2, 1, 0, 1, 2}; // melam 15
    w.compilePlay("ga-", 0, true);
    EXPECT_EQ(w.melam.number, 15);
    EXPECT_EQ(labels.number, "15");
    EXPECT_EQ(w.data.tdata[2], scale::notePitch(w.pitch, 2, 9));
}

TEST_F(PlayCompileTest, FailureSelectsShowsAndGivesPlayBack) {
    std::string tooMany(28 * 3, ' ');
    for (int k = 0; k < 28; ++k) {
        tooMany[3 * k] = 's';
        tooMany[3 * k + 1] = 'a';
    }
    editor.content = "ab" + tooMany;
    editor.select(2, static_cast<int>(tooMany.size()));
    EXPECT_EQ(w.compilePlay(tooMany, 2, true), compiler::kCompileFailed);
    EXPECT_EQ(editor.start, 2);
    EXPECT_EQ(editor.length, 28 * 3);
    EXPECT_EQ(playControls.calls, std::vector<std::string>{"play enabled"});
    ASSERT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(messages.entries[0].title, "MELODRA");
    EXPECT_FALSE(pointer.busy);

    playControls.calls.clear();
    pendingEvents = [this] { w.compiler.requestStop(); };
    EXPECT_EQ(w.compilePlay("sa ri", 0, true), compiler::kCompileStopped);
    EXPECT_TRUE(playControls.calls.empty());
    EXPECT_FALSE(pointer.busy);
}

TEST_F(PlayCompileTest, ExportRunsWithoutWindowInput) {
    int calls = 0;
    pendingEvents = [&] { ++calls; };
    editor.content = "sa ri ga";
    ASSERT_EQ(w.compileForExport(), compiler::kCompileDone);
    EXPECT_EQ(w.data.tdata[0], 153);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(w.compilePlay("sa", 0, true), -1);
    EXPECT_EQ(calls, 3);
}

TEST_F(PlayCompileTest, TheTextsTempoGoesToTheBox) {
    tempoBox.value = "0";
    w.compilePlay("sa-", 0, false);
    EXPECT_EQ(tempoBox.value, "20");
    w.compilePlay("{t40 m15} sa-", 0, false);
    EXPECT_EQ(tempoBox.value, "40");
    EXPECT_FALSE(tempoBox.visible);
    EXPECT_EQ(labels.number, "");
}

TEST_F(PlayCompileTest, SegmentsGetTheirInstrumentsSruthi) {
    editor.content = "xx sa ri {F} ga ma";
    ASSERT_EQ(w.splitSegments("sa ri {F} ga ma"), 1);
    w.prepareSegments("sa ri {F} ga ma", 3);
    ASSERT_EQ(w.compileSegment(0), compiler::kCompileDone);
    ASSERT_EQ(w.compileSegment(1), compiler::kCompileDone);
    EXPECT_EQ(w.instru, 3);
    EXPECT_EQ(playControls.calls, (std::vector<std::string>{"sruthi ratio 0", "sruthi ratio 3"}));

    EXPECT_EQ(w.splitSegments("sa } ri {F} ga"), 0);
    EXPECT_EQ(messages.entries.size(), 1U); // the brace error
}

TEST_F(PlayCompileTest, InlineChangesShown) {
    tempoBox.visible = false;
    w.showInlineChanges("sa {t40 m15} ri");
    EXPECT_EQ(tempoBox.value, "40");
    EXPECT_TRUE(tempoBox.visible);
    EXPECT_EQ(controls.shown, (std::array<int, 7>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(w.melam.melaStr, "0121012");
    EXPECT_EQ(labels.number, "15");
    EXPECT_EQ(labels.status, "Melam  15");

    tempoBox.value = "32";
    tempoBox.visible = false;
    labels.number = "29";
    w.showInlineChanges("{t100 m73}");
    EXPECT_EQ(tempoBox.value, "32");
    EXPECT_FALSE(tempoBox.visible);
    EXPECT_EQ(labels.number, "29");
}

} // namespace
} // namespace melodra::workspace
