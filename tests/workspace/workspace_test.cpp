#include "document_fakes.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/workspace.h"
#include "support/fake_engine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

namespace fs = std::filesystem;

// A directory listing comes in no fixed order, so the names are sorted before they are compared.
std::vector<std::string> sortedNames(const testing::TempFolder& folder) {
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    return names;
}

// Values that aren't the defaults go in, so that each check shows the setting arriving in its own
// part of the workspace.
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
    // The delay in samples: 200 ms at 11025 samples a second is 2205.
    EXPECT_EQ(w.echo.echoDelays[4], 2205);
    EXPECT_FLOAT_EQ(w.echo.echoStrengths[4], 0.1F);

    // Zero switched the echo off above; a count of 5 is replaced by the number of taps the player
    // renders.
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

// Records what the workspace announces, and may leave the list while it is told.
struct ChangeLog : WorkspaceObserver {
    void workspaceChanged(Change change) override {
        seen.push_back(change);
        if (leaveOnFirst != nullptr) {
            leaveOnFirst->removeObserver(*this);
            leaveOnFirst = nullptr;
        }
    }
    std::vector<Change> seen;
    Workspace* leaveOnFirst = nullptr;
};

TEST(Workspace, SettersAnnounceANewValueOnceAndTheSameValueNotAtAll) {
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    ChangeLog log;
    w.addObserver(log);
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
        Change expected;
    } cases[] = {
        {"instrument", [&] { w.setInstrument(0); }, [&] { return w.instru == 0; },
         Change::Instrument},
        {"veena tone", [&] { w.setVeenaTone(2); }, [&] { return w.veenaTone == 2; },
         Change::Instrument},
        {"drone volume", [&] { w.setDroneVolume(9); }, [&] { return w.srstr == 9; },
         Change::DroneVolume},
        {"variants",
         [&] {
             w.setVariants({0, 1, 1, 2, 0, 1, 1});
         },
         [&] { return w.melam.swVar == std::array<int, 7>{0, 1, 1, 2, 0, 1, 1}; }, Change::Scale},
        {"tempo", [&] { w.setTempo(120); },
         [&] {
             return w.thaalam.samplesPerAksharam ==
                    thaalam::samplesPerAksharam(120, w.thaalam.nadai);
         },
         Change::Thaalam},
    };
    for (const auto& c : cases) {
        log.seen.clear();
        c.set();
        EXPECT_TRUE(c.holds()) << c.name;
        EXPECT_EQ(log.seen, std::vector<Change>{c.expected}) << c.name;
    }
    for (const auto& c : cases) {
        log.seen.clear();
        c.set();
        EXPECT_TRUE(log.seen.empty()) << c.name << " again";
    }
}

TEST(Workspace, AnObserverMayLeaveWhileItIsToldAndHearsNoMore) {
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    ChangeLog leaving;
    ChangeLog staying;
    leaving.leaveOnFirst = &w;
    w.addObserver(leaving);
    w.addObserver(staying);
    w.applySettings(StoredSettings{});
    EXPECT_EQ(leaving.seen.size(), 1U);
    EXPECT_GE(staying.seen.size(), 5U) << "the settings touch every part of the state";
    w.setDroneVolume(w.srstr + 1);
    EXPECT_EQ(leaving.seen.size(), 1U);
    EXPECT_EQ(staying.seen.back(), Change::DroneVolume);
}

TEST(Workspace, ALoadedNotationIsAnnouncedAfterItsSettingsHold) {
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    struct : WorkspaceObserver {
        void workspaceChanged(Change change) override {
            if (change == Change::Document) {
                melams.push_back(w->melam.number);
            }
        }
        Workspace* w = nullptr;
        std::vector<int> melams;
    } log;
    log.w = &w;
    w.addObserver(log);
    testing::TempFolder folder;
    testing::writeBytes(folder.path("piece.mdr"),
                        "999999 0 0221022 032 04 04 04 \"12221212\" sa ri\r\n");
    ASSERT_TRUE(w.notationFile.openFromDialog(folder.path("piece.mdr"), true));
    EXPECT_EQ(log.melams, std::vector<int>{w.melam.number});
    EXPECT_EQ(headless.editor.text(), "sa ri");
}

TEST(Workspace, TemperedScaleKeepsTheSruthiRatio) {
    melodra::testing::FakeMessages messages;
    HeadlessWorkspace headless(messages);
    Workspace& w = headless.workspace;
    StoredSettings stored;
    stored.srIdx = 5;
    stored.instru = 0;
    w.applySettings(stored);
    // Kept for two comparisons: the entry must differ in the tempered scale and return to exactly
    // this value afterwards, so switching back and forth leaves no drift.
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
    // The sound files are opened by bare name, so the export has to run inside the folder. The
    // current folder belongs to the whole process, so it is saved here and put back in TearDown(),
    // before the temporary folder is destroyed.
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
    // Declared before the headless workspace, which is built with it.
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
    // Both attempts end before the engine loads anything, and neither leaves a file.
    EXPECT_TRUE(engine.loads.empty());
    EXPECT_EQ(sortedNames(folder), (std::vector<std::string>{"flm16.tbn", "sr2e.wav"}));
}

} // namespace
} // namespace melodra::workspace
