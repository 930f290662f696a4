#include "document_fakes.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/workspace.h"
#include "support/fake_engine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> sortedNames(const testing::TempFolder& folder) {
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Workspace, AppliesTheStoredSettings) {
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    StoredSettings stored;
    stored.instru = 2;
    stored.srIdx = -3;
    stored.srstr = 8;
    stored.thaalamType = 2;
    stored.echoCount = 0;
    stored.echoDelay = 200;
    stored.echoStrengths = {0.5F, 0.4F, 0.3F, 0.2F, 0.1F};
    w.applySettings(stored);

    EXPECT_EQ(w.instru, 0); // the third table starts as Veena
    EXPECT_EQ(w.stored.instru, 2);
    EXPECT_EQ(w.pitch.srIdx, -3);
    EXPECT_EQ(w.pitch.srMul, scale::sruthiEntry(-3).srMul);
    EXPECT_EQ(w.thaalam.beatSoundOffsets[1], thaalam::beatToneOffset(-3));
    EXPECT_EQ(w.thaalam.thaalamType, thaalam::ThaalamType::Auto);
    EXPECT_EQ(w.thaalam.activeBeatCount, w.thaalam.patternLength);
    EXPECT_EQ(w.srstr, 8);
    EXPECT_EQ(w.echo.echoCount, 0);
    EXPECT_EQ(w.echo.echoDelayMs, 200);
    EXPECT_EQ(w.echo.echoDelays[4], 2205);
    EXPECT_FLOAT_EQ(w.echo.echoStrengths[4], 0.1F);

    stored.echoCount = 5;
    w.applySettings(stored);
    EXPECT_EQ(w.echo.echoCount, playback::kEchoTapsRendered);
}

// Without a window (mdr2wav), the stroke follows the stored instrument and pitch and the
// drone pitch as the window's play does.
TEST(Workspace, TheManualStrokeFollowsTheSettingsAndTheDronePitch) {
    const struct {
        int instrument;
        int pitch;
        int srIdx;
        const char* program;
        const char* note;
    } cases[] = {
        {1, 0, 0, "73", "30"},  // Wood, Low, C: note 48
        {0, 2, 2, "72", "6E"},  // Bell, High, D: 110
        {0, 2, 10, "72", "72"}, // limited to 114
        {2, 1, -3, "75", "39"}, // Drum, Medium: 57
        {7, -4, 0, "75", "30"}, // held to Drum, Low
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        melodra::testing::FakeMessages messages;
        HeadlessWorkspace headless(messages);
        Workspace& w = headless.workspace;
        StoredSettings stored;
        stored.manualInstrument = c.instrument;
        stored.manualPitch = c.pitch;
        stored.srIdx = c.srIdx;
        w.applySettings(stored);
        EXPECT_EQ(w.thaalam.manualBeatProgram, c.program);
        EXPECT_EQ(w.thaalam.manualBeatNote, c.note);
    }
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    StoredSettings woodLow;
    woodLow.manualInstrument = 1;
    woodLow.manualPitch = 0;
    woodLow.srIdx = 0;
    w.applySettings(woodLow);
    w.followDronePitch(5);
    EXPECT_EQ(w.thaalam.manualBeatNote, "35");
    EXPECT_EQ(w.thaalam.beatSoundOffsets[1], thaalam::beatToneOffset(5));
}

TEST(Workspace, TemperedScaleKeepsTheSruthiRatio) {
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    StoredSettings stored;
    stored.srIdx = 5;
    stored.instru = 0;
    w.applySettings(stored);
    int natural = w.pitch.freqTbl[1][9];
    int srDiv = w.pitch.srDiv;
    w.useTemperedScale(true);
    EXPECT_TRUE(w.pitch.eqTemp);
    EXPECT_NE(w.pitch.freqTbl[1][9], natural);
    EXPECT_EQ(w.pitch.srIdx, 5);
    EXPECT_EQ(w.pitch.srDiv, srDiv);
    w.useTemperedScale(false);
    EXPECT_EQ(w.pitch.freqTbl[1][9], natural);
}

// Save Wav of the editor's text, in a folder that holds the sound files it names.
class WorkspaceExport : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(folder.folderPath());
        for (const char* name : {"flm16.tbn", "sr2e.wav"}) {
            std::ofstream(name, std::ios::binary) << std::string(2000, '\1');
        }
    }
    void TearDown() override { fs::current_path(previous); }

    testing::TempFolder folder;
    fs::path previous;
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless{messages};
    Workspace& w = headless.workspace;
    melodra::testing::FakeEngine engine;
};

TEST_F(WorkspaceExport, WritesThePlayTextWithTheWorkspacesSettings) {
    headless.editor.setText("sa ri ga ma | pa da ni Sa");
    w.srstr = 3;
    ASSERT_TRUE(w.checkWavExport());
    EXPECT_EQ(w.exportWav(folder.path("out.wav"), engine), wavexport::ExportOutcome::Written);
    EXPECT_EQ(engine.loads, std::vector<std::string>{"flm16.tbn|sr2e.wav|3"});
    ASSERT_FALSE(engine.renders.empty());
    EXPECT_EQ(engine.renders[0].srstr, 3); // weighed for the flute by the engine
    EXPECT_TRUE(fs::exists(folder.path("out.wav")));
    EXPECT_EQ(sortedNames(folder), (std::vector<std::string>{"flm16.tbn", "out.wav", "sr2e.wav"}));
}

TEST_F(WorkspaceExport, RefusesANameWithoutWavAndAFailedCompile) {
    headless.editor.setText("sa ri ga");
    EXPECT_EQ(w.exportWav(folder.path("out.txt"), engine), wavexport::ExportOutcome::Failed);
    headless.editor.setText("sa ri ga ma pa da ni Sa Ri Ga Ma Pa Da Ni sa ri ga ma pa da ni");
    EXPECT_EQ(w.exportWav(folder.path("out.wav"), engine), wavexport::ExportOutcome::Failed);
    EXPECT_TRUE(engine.loads.empty());
    EXPECT_EQ(sortedNames(folder), (std::vector<std::string>{"flm16.tbn", "sr2e.wav"}));
}

} // namespace
} // namespace melodra::workspace
