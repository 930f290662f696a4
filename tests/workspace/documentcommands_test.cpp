/*
 * Drives the New, Open, Save, Save As, recent and close commands against fake window parts and a
 * file dialog whose results are queued in advance. A Desk holds one changed, untitled document,
 * and its commands act on the same state as its NotationFile, so a test runs a command and then
 * reads messages, dialog requests, document fields and files on disk. Queued answers and dialog
 * results must be in place before the command that uses them. The tests pin down when the save
 * question appears, what a cancel or failure leaves untouched, and which folder the next dialog
 * starts in.
 */
#include "document_fakes.h"
#include "filedialog/filedialog.h"
#include "melodra/workspace/documentcommands.h"
#include "support/scripted_chooser.h"

#include <functional>
#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

using melodra::testing::FakeMessages;

class FakeCommandsView : public CommandsView {
  public:
    void hideToolTip() override { ++toolTipHidden; }
    void focusEditor() override { ++focused; }
    void clearNoteCount() override { ++noteCountCleared; }
    // An arbitrary recognisable value; the Open test looks for the same 7 in the dialog request.
    std::uintptr_t ownerHandle() const override { return 7; }
    int toolTipHidden = 0, focused = 0, noteCountCleared = 0;
};

// A changed untitled document on the main window, with a scripted file dialog.
struct Desk {
    Desk() {
        w.document.lastDialogFolder = appFolder;
        w.editor.content = "sa ri ga";
        w.document.docModified = true;
    }

    std::string fileWith(const std::string& name, const std::string& text) {
        std::string path = folder.path(name);
        // The header is 41 bytes long and carries the start-up settings. Loading drops the final
        // line end, so the editor receives exactly the given text.
        testing::writeBytes(path, "999999 0 0221022 032 04 04 04 \"12221212\" " + text + "\r\n");
        return path;
    }

    // The order of these members matters: appFolder is made from folder, dialogFolder from
    // appFolder, and commands from everything above it.
    testing::TempFolder folder;
    std::string appFolder = folder.folderPath() + "/";
    std::string dialogFolder = appFolder;
    testing::FakeWindow w;
    melodra::testing::ScriptedChooser chooser;
    FakeCommandsView view;
    // Built from the same objects as w.file, so a command and the file code see one document, one
    // editor and one list of messages.
    DocumentCommands commands{DocumentParts{w.editor, w.tempoBox, w.messages, w.controls, w.labels,
                                            w.view, w.recentMenu, w.melam, w.thaalam, w.document},
                              w.file,
                              chooser,
                              view,
                              appFolder,
                              dialogFolder};
};

// Inheriting from Desk lets a test name its members directly. The table test below builds a
// separate Desk for each case instead.
class DocumentCommandsTest : public ::testing::Test, public Desk {};

// Every command that replaces the document asks first; the answer decides whether it goes on.
TEST_F(DocumentCommandsTest, TheSaveQuestionGuardsEveryCommand) {
    struct Command {
        const char* name;
        std::function<void(Desk&)> run;
        std::string title;
        // Whether the command went on: the document was replaced (or closing agreed).
        std::function<bool(Desk&)> wentOn;
    };
    // Works because the files opened here hold "pa da" and New empties the editor, so the starting
    // text survives only if the command stopped.
    auto replaced = [](Desk& t) { return t.w.editor.content != "sa ri ga"; };
    // confirmClose replaces nothing, so its return value is kept here for wentOn to read. It is
    // reset before each run so that one case cannot leak into the next.
    bool closeAgreed = false;
    // The titles differ on purpose in the expectations: New and close have no spaces around the
    // dash, Open and recent do.
    const Command commands[] = {
        {"New", [](Desk& t) { t.commands.New(); }, "MELODRA-*Untitled*", replaced},
        {"Open",
         [](Desk& t) {
             // Queued after any Save As result that the loop has already set up. With a completed
             // Yes the first dialog takes saved.mdr and the second takes other.mdr; the reverse
             // order would save over the file meant for opening.
             t.chooser.chooseNext(t.fileWith("other.mdr", "pa da"));
             t.commands.Open();
         },
         "MELODRA - *Untitled*", replaced},
        {"recent",
         [](Desk& t) {
             // With a completed Yes, saved.mdr joins the recent list before anything is opened.
             // Entry 0 must still mean other.mdr, because loading saved.mdr would bring back "sa
             // ri ga" and count as not replaced.
             t.w.document.recentFiles.add(t.fileWith("other.mdr", "pa da"));
             t.commands.openRecent(0);
         },
         "MELODRA - *Untitled*", replaced},
        {"close", [&](Desk& t) { closeAgreed = t.commands.confirmClose(); }, "MELODRA-*Untitled*",
         [&](Desk&) { return closeAgreed; }},
    };
    struct Answer {
        melodra::Answer answer;
        bool saveCompletes; // a Yes runs Save As; its dialog chooses a name or is cancelled
        bool goesOn;
    };
    const Answer answers[] = {{melodra::Answer::Yes, true, true},
                              {melodra::Answer::Yes, false, false},
                              {melodra::Answer::No, false, true},
                              {melodra::Answer::Cancel, false, false}};
    for (const Command& command : commands) {
        for (const Answer& a : answers) {
            // A new Desk gives each pair of command and answer its own folder, changed document
            // and empty queues; four commands with four answers make sixteen runs.
            Desk t;
            t.w.messages.answers.push_back(a.answer);
            if (a.answer == melodra::Answer::Yes) {
                if (a.saveCompletes) {
                    t.chooser.chooseNext(t.folder.path("saved.mdr"));
                } else {
                    t.chooser.cancelNext();
                }
            }
            closeAgreed = false;
            command.run(t);
            SCOPED_TRACE(std::string(command.name) + " answer " +
                         std::to_string(static_cast<int>(a.answer)));
            // An ASSERT, since the lines below index the first entry and must not run on an empty
            // list.
            ASSERT_FALSE(t.w.messages.entries.empty());
            EXPECT_EQ(t.w.messages.entries[0].text,
                      "File has changed. Do you want to save the changes?");
            EXPECT_EQ(t.w.messages.entries[0].title, command.title);
            EXPECT_EQ(t.w.messages.entries[0].buttons, Buttons::YesNoCancel);
            EXPECT_EQ(command.wentOn(t), a.goesOn);
            if (a.saveCompletes) {
                // The text starts at byte 41: 33 bytes of fixed header plus the eight pattern
                // digits of the start-up settings.
                EXPECT_EQ(testing::readBytes(t.folder.path("saved.mdr")).substr(41),
                          "sa ri ga\r\n");
            }
        }
    }
}

// The document is marked as changed, yet with no text there is nothing to ask about. Closing
// behaves differently, as the next test shows.
TEST_F(DocumentCommandsTest, NewOnAChangedEmptyTextAsksNothing) {
    w.editor.content.clear();
    commands.New();
    EXPECT_TRUE(w.messages.entries.empty());
    EXPECT_EQ(w.view.caption, "Melodra - Untitled");
    EXPECT_EQ(w.document.docPath, kUntitled);
    EXPECT_FALSE(w.document.docModified);
    EXPECT_TRUE(w.view.saved);
    EXPECT_EQ(view.noteCountCleared, 1);
}

TEST_F(DocumentCommandsTest, ClosingAsksAboutAnEmptyTextToo) {
    w.editor.content.clear();
    w.messages.answers.push_back(Answer::Cancel);
    // Cancel makes confirmClose return false, which keeps the window open.
    EXPECT_FALSE(commands.confirmClose());
    EXPECT_EQ(w.messages.entries.size(), 1U);
}

TEST_F(DocumentCommandsTest, OpenShowsTheOpenDialogAndLoadsTheChosenFile) {
    // An unchanged document skips the save question, so the file dialog is the first thing to
    // appear.
    w.document.docModified = false;
    std::string path = fileWith("piece.mdr", "pa da ni");
    chooser.chooseNext(path);
    commands.Open();
    ASSERT_EQ(chooser.requests.size(), 1U);
    const ChooserRequest& r = chooser.requests[0];
    EXPECT_EQ(r.kind, DialogKind::Open);
    EXPECT_EQ(r.title, "Open a File");
    EXPECT_EQ(r.owner, 7U);
    EXPECT_EQ(r.initialFolder, appFolder);
    EXPECT_EQ(r.fileName, "*.mdr");
    EXPECT_EQ(r.flags, 4096);
    EXPECT_EQ(r.fileTypes,
              (std::vector<FileType>{{"Melodra Files", "*.mdr"}, {"All files", "*.*"}}));
    EXPECT_EQ(w.editor.content, "pa da ni");
    EXPECT_EQ(w.view.caption, "Melodra - " + path);
    // Opening moves the starting folder for the next dialog to that of the chosen file.
    EXPECT_EQ(w.document.lastDialogFolder, folderOf(path));
    EXPECT_EQ(view.focused, 1);
}

// A cancelled dialog is silent, while a failed one shows its error number. Three dialogs therefore
// give two messages, and none of them changes the text.
TEST_F(DocumentCommandsTest, DialogFailuresAndCancels) {
    w.document.docModified = false;
    chooser.cancelNext();
    commands.Open();
    chooser.failNext(12290);
    commands.Open();
    chooser.failNext(-3);
    EXPECT_FALSE(commands.SaveAs());
    EXPECT_EQ(w.messages.texts(),
              (std::vector<std::string>{" 12290: Error in loading blocks",
                                        "-3: Error in getting save file name"}));
    EXPECT_EQ(w.editor.content, "sa ri ga");
}

TEST_F(DocumentCommandsTest, SaveOnAnUntitledDocumentRunsSaveAsAndACancelLeavesItUntitled) {
    chooser.cancelNext();
    EXPECT_FALSE(commands.Save());
    EXPECT_EQ(chooser.requests.at(0).kind, DialogKind::Save);
    // The cancelled dialog must leave the document both changed and untitled, so that a later Save
    // asks for a name again.
    EXPECT_TRUE(w.document.docModified);
    EXPECT_EQ(w.document.docPath, kUntitled);
    EXPECT_EQ(view.toolTipHidden, 1);

    // A cancelled Save As does not stop a later command.
    w.document.docModified = false;
    chooser.chooseNext(fileWith("next.mdr", "ga ma"));
    commands.Open();
    EXPECT_EQ(w.editor.content, "ga ma");
}

// Follows one document through Save As, a plain Save and the dialog after it. Save As leaves the
// next dialog in the folder of the saved file; Save resets it to the folder the commands were
// given.
TEST_F(DocumentCommandsTest, SaveAsNamesTheDocumentAndSaveKeepsTheName) {
    std::string path = folder.path("mine.mdr");
    chooser.chooseNext(path);
    ASSERT_TRUE(commands.SaveAs());
    const ChooserRequest& r = chooser.requests[0];
    EXPECT_EQ(r.title, "Save File As");
    EXPECT_EQ(r.flags, 2050);
    EXPECT_EQ(r.defaultExtension, "mdr");
    EXPECT_EQ(r.fileTypes[0].description, "MELODRA files");
    EXPECT_EQ(w.document.docPath, path);
    EXPECT_EQ(w.view.caption, "Melodra - " + path);
    EXPECT_EQ(w.document.recentFiles.paths(), std::vector<std::string>{path});
    EXPECT_FALSE(w.document.docModified);
    EXPECT_EQ(w.document.lastDialogFolder, folderOf(path));

    w.editor.content = "pa";
    w.document.docModified = true;
    ASSERT_TRUE(commands.Save());
    // Still one request: the document has a name now, so Save wrote to it without a dialog.
    EXPECT_EQ(chooser.requests.size(), 1U);
    EXPECT_EQ(testing::readBytes(path).substr(41), "pa\r\n");
    // After Save the next dialog starts in the program folder.
    EXPECT_EQ(w.document.lastDialogFolder, appFolder);

    // ... or in the home folder, for a program folder that cannot be written.
    dialogFolder = "/home/someone/";
    // The commands see the new dialogFolder although they were built earlier, so the member can be
    // changed after construction. The document is marked changed again before the save.
    w.document.docModified = true;
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(w.document.lastDialogFolder, dialogFolder);
    commands.Open();
    EXPECT_EQ(chooser.requests.back().initialFolder, dialogFolder);
}

// The two commands report the same error differently: Save As puts the error number in front, Save
// shows the text alone. Both keep docModified set, so the save question will still protect the
// text.
TEST_F(DocumentCommandsTest, FailedWritesKeepTheDocumentChanged) {
    std::string missingFolder = folder.path("gone") + "/a.mdr";
    chooser.chooseNext(missingFolder);
    EXPECT_FALSE(commands.SaveAs());
    // After a failed write the name is empty, neither the untitled marker nor the path that could
    // not be written.
    EXPECT_EQ(w.document.docPath, "");
    EXPECT_TRUE(w.document.docModified);
    EXPECT_EQ(w.messages.texts(), std::vector<std::string>{" 2 No such file or directory"});

    // Setting a name directly sends Save straight to the file instead of through Save As.
    w.document.docPath = missingFolder;
    EXPECT_FALSE(commands.Save());
    EXPECT_EQ(w.messages.texts().back(), "No such file or directory");
    EXPECT_TRUE(w.document.docModified);
}

TEST_F(DocumentCommandsTest, SavingAfterAlternativesAsksBeforeOverwriting) {
    std::string path = fileWith("named.mdr", "old");
    w.document.docPath = path;
    // A non-empty restoreText marks a document that is showing alternatives, which makes Save ask
    // before writing over the named file.
    w.document.restoreText = "before";
    w.messages.answers = {Answer::No};
    // Answering No leads on to Save As, whose dialog is cancelled here, so Save returns false. The
    // name and the restore text are already dropped by then.
    chooser.cancelNext();
    EXPECT_FALSE(commands.Save());
    EXPECT_EQ(w.messages.entries.at(0).title, "Save after showing alternatives");
    EXPECT_TRUE(w.messages.entries[0].text.ends_with("which will open. "));
    EXPECT_EQ(w.document.docPath, "");
    EXPECT_EQ(w.document.restoreText, "");
    EXPECT_EQ(chooser.requests.size(), 1U);

    // The No branch cleared both fields, so they are set again before trying Yes, which writes
    // over the old file with no further dialog.
    w.document.docPath = path;
    w.document.restoreText = "before";
    w.messages.answers = {Answer::Yes};
    EXPECT_TRUE(commands.Save());
    EXPECT_EQ(testing::readBytes(path).substr(41), "sa ri ga\r\n");
}

TEST_F(DocumentCommandsTest, ARecentFileThatIsGoneIsRemoved) {
    w.document.docModified = false;
    std::string kept = fileWith("kept.mdr", "ni");
    w.file.addRecent(kept);
    w.file.addRecent(folder.path("deleted.mdr"));
    // The newest entry comes first, so index 0 is the deleted file. Once it is removed, the kept
    // file moves up to caption number 1.
    commands.openRecent(0);
    EXPECT_EQ(w.messages.entries.at(0).text, "File " + folder.path("deleted.mdr") + " not found");
    EXPECT_EQ(w.messages.entries[0].title, "MELODRA");
    EXPECT_EQ(w.recentMenu.captions, std::vector<std::string>{"&1. " + kept});
    EXPECT_EQ(w.editor.content, "sa ri ga");
}

} // namespace
} // namespace melodra::workspace
