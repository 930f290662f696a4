#include "melodra/player/savewavcommand.h"
#include "melodra/wavexport/savewavchecks.h"
#include "play_rig.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace melodra::playback::testing {
namespace {

namespace fs = std::filesystem;

class ScriptedChooser : public FileChooser {
  public:
    ChooserReply choose(const ChooserRequest& r) override {
        requests.push_back(r);
        // Read during the call, because the panel is hidden again by the time run returns and a
        // later check could not tell that it had been shown.
        panelWhileOpen = panelShown != nullptr && *panelShown;
        return reply;
    }
    ChooserReply reply;
    std::vector<ChooserRequest> requests;
    const bool* panelShown = nullptr;
    bool panelWhileOpen = false;
};

class FakeSaveWavView : public SaveWavView {
  public:
    void clearNoteCount() override { ++cleared; }
    void showNamePanel(bool shown) override { panel = shown; }
    std::uintptr_t ownerHandle() const override { return 77; }
    int cleared = 0;
    bool panel = false;
};

class SaveWavTest : public ::testing::Test {
  protected:
    SaveWavTest() {
        chooser.panelShown = &view.panel;
        rig.editor.content = "sa ri ga ma | pa da ni Sa |";
        rig.ws.document.docPath = (folder / "song.mdr").string();
    }

    melodra::testing::TempFolder folder;
    PlayRig rig;
    ScriptedChooser chooser;
    FakeSaveWavView view;
    SaveWavCommand command{rig.ws,  rig.control, rig.engine,
                           chooser, view,        fs::current_path().string() + "/"};
};

TEST_F(SaveWavTest, TheChosenFileGetsThePieceAsPlayWouldPlayIt) {
    chooser.reply = {true, (folder / "song.wav").string(), 0};
    EXPECT_EQ(command.run(), wavexport::ExportOutcome::Written);
    ASSERT_EQ(chooser.requests.size(), 1U);
    const ChooserRequest& r = chooser.requests[0];
    EXPECT_EQ(r.kind, DialogKind::Save);
    EXPECT_EQ(r.fileName, (folder / "song.wav").string()) << "the document's name, as .wav";
    EXPECT_EQ(r.fileTypes, (std::vector<FileType>{{" .wav files", "*.wav"}}));
    EXPECT_EQ(r.defaultExtension, "wav");
    EXPECT_EQ(r.flags, dialogflags::kConfirmReplace | dialogflags::kFolderMustExist);
    EXPECT_EQ(r.initialFolder, "") << "the first export opens where the dialog likes";
    EXPECT_TRUE(chooser.panelWhileOpen);
    EXPECT_FALSE(view.panel);
    EXPECT_EQ(view.cleared, 1);

    // Three blocks of 100 samples each after the 44-byte header, nothing played.
    EXPECT_EQ(fs::file_size(folder / "song.wav"), 44U + 3 * 100 * 2);
    EXPECT_FALSE(rig.audio.isOpen);
    EXPECT_EQ(rig.audio.opens, 0);
    EXPECT_TRUE(rig.view.controlsEnabled);
    EXPECT_TRUE(rig.view.enabled[kPlayButton]);
    EXPECT_EQ(command.lastWavFolder, fs::current_path().string() + "/");
    ASSERT_EQ(rig.messages.entries.size(), 1U);
    EXPECT_EQ(rig.messages.entries[0].title, "MELODRA - Save Wav") << "the length estimate";
}

TEST_F(SaveWavTest, RefusalsWriteNothing) {
    const struct {
        const char* text;
        ChooserReply reply;
        std::vector<Answer> answers;
        std::string said; // the last message
    } cases[] = {
        {"sa ri {F} ga", {true, "x.wav", 0}, {}, wavexport::kInstrumentChangeRefusal},
        {"sa ri ga", {false, "", 0}, {Answer::Cancel}, ""},
        {"sa ri ga", {false, "", 0x3003}, {}, "Error in getting wav file name"},
        {"sa ri ga", {true, "notes.txt", 0}, {}, "Invalid filename"},
    };
    for (const auto& c : cases) {
        rig.messages.entries.clear();
        rig.messages.answers.assign(c.answers.begin(), c.answers.end());
        rig.editor.content = c.text;
        chooser.reply = c.reply;
        chooser.reply.path = c.reply.path.empty() ? "" : (folder / c.reply.path).string();
        EXPECT_EQ(command.run(), wavexport::ExportOutcome::Failed) << c.text;
        ASSERT_FALSE(rig.messages.entries.empty());
        if (!c.said.empty()) {
            EXPECT_EQ(rig.messages.entries.back().text, c.said);
        }
        EXPECT_TRUE(fs::is_empty(folder.root()));
        EXPECT_TRUE(rig.engine.renders.empty());
    }
}

} // namespace
} // namespace melodra::playback::testing
