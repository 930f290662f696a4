/*
 * Runs the document commands on shared document state and puts a save question before the text is
 * replaced or the window closes. New, Open, openRecent and confirmClose go through askToSave,
 * which may run Save or SaveAs and hands their result back as leave to go on. A document without a
 * real name sends Save on to SaveAs. A cancelled dialog or a failed write gives false, so the
 * calling command stops while the text is still in the editor.
 */
#include "documentcommands.h"

#include "filedialog/filedialog.h"
#include "melodra/common/numbers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace melodra::workspace {

namespace {

constexpr const char* kChangedQuestion = "File has changed. Do you want to save the changes?";
constexpr const char* kAlternativesQuestion =
    "Do you want to save the file with alternatives for auto gamakam by owverwriting original "
    "file? If so click 'Yes'. If you want to keep the original file click 'No' and save this in "
    "a dilfferent name in 'Save File As dialogue which will open. ";
constexpr const char* kAlternativesTitle = "Save after showing alternatives";

} // namespace

std::string notationFilter(const char* description) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literal; as a plain C string it would end at the
    // first one.
    return description + "\0*.mdr\0All files\0*.*\0"s;
}

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // "/a/b.mdr" has the parent "/a" and gets a slash; "/b.mdr" has the parent "/", which already
    // ends in one.
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool DocumentCommands::hasFileName() const {
    const std::string& path = parts.document.docPath;
    return !path.empty() && path != kUntitled;
}

void DocumentCommands::backToProgramFolder() {
    std::error_code ignored;
    // The error_code form reports a missing folder without throwing, so the command still runs to
    // its end.
    std::filesystem::current_path(appFolder, ignored);
}

bool DocumentCommands::askToSave(const std::string& prefix, bool closing) {
    if (!parts.document.docModified || (!closing && parts.editor.text().empty())) {
        return true;
    }
    switch (parts.messages.ask(kChangedQuestion, Buttons::YesNoCancel,
                               prefix + parts.document.docPath)) {
    case Answer::Cancel:
        return false;
    case Answer::Yes:
        return hasFileName() ? Save() : SaveAs();
    // No goes on without saving, and so does Ok, the answer SilentMessages gives in a run without
    // a window.
    default:
        return true;
    }
}

void DocumentCommands::New() {
    if (!askToSave(kNewPrefix)) {
        return;
    }
    parts.view.setCaption("Melodra - Untitled");
    parts.editor.setText("");
    parts.document.docPath = kUntitled;
    parts.tempoBox.setVisible(true);
    view.clearNoteCount();
    parts.document.docModified = false;
    parts.view.showSavedState(true);
}

void DocumentCommands::Open() {
    if (!askToSave(kOpenPrefix)) {
        return;
    }
    FileDialog dialog(chooser);
    dialog.setDir(parts.document.lastDialogFolder);
    dialog.setFilter(notationFilter("Melodra Files"));
    dialog.fname("*.mdr");
    dialog.setFlags(dialogflags::kFileMustExist);
    std::int32_t code = dialog.openDialog(view.ownerHandle(), 0);
    // Any result but -1 ends the command without a file. The message appears only with a nonzero
    // code, so a plain cancel stays silent.
    if (dialog.getResult() != -1) {
        if (code != 0) {
            parts.messages.show(signedText(code) + ": Error in loading blocks");
        }
        return;
    }
    std::string path = dialog.fname();
    if (!path.empty()) {
        // Remembered before the file is loaded, so the next dialog starts here even if loading
        // fails.
        parts.document.lastDialogFolder = folderOf(path);
        // Every Linux path can be named, so no chosen name is refused as unencodable.
        file.openFromDialog(path, true);
    }
    backToProgramFolder();
    view.focusEditor();
}

bool DocumentCommands::Save() {
    view.hideToolTip();
    // A pending restoreText means the text shows alternatives, so a named file is not overwritten
    // before the user agrees.
    if (!parts.document.restoreText.empty() && hasFileName()) {
        switch (
            parts.messages.ask(kAlternativesQuestion, Buttons::YesNoCancel, kAlternativesTitle)) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            // With the name gone, the hasFileName test below turns this Save into SaveAs.
            parts.document.docPath.clear();
            break;
        default:
            break;
        }
        // Cancel has returned by now and keeps restoreText, so the next Save asks again; the other
        // answers settle the question.
        parts.document.restoreText.clear();
    }
    if (!hasFileName()) {
        return SaveAs();
    }
    std::optional<FileError> error = file.savefile(parts.document.docPath);
    if (!error) {
        parts.document.lastDialogFolder = dialogFolder;
    } else {
        parts.messages.show(error->description);
    }
    backToProgramFolder();
    return !error;
}

bool DocumentCommands::SaveAs() {
    FileDialog dialog(chooser);
    dialog.setDir(parts.document.lastDialogFolder);
    dialog.setFilter(notationFilter("MELODRA files"));
    dialog.fname("*.mdr");
    dialog.setExtn("mdr");
    dialog.setFlags(dialogflags::kConfirmReplace | dialogflags::kFolderMustExist);
    std::int32_t code = dialog.SaveDialog(view.ownerHandle(), 0);
    if (dialog.getResult() != -1) {
        if (code != 0) {
            parts.messages.show(signedText(code) + ": Error in getting save file name");
        }
        return false;
    }
    std::string path = dialog.fname();
    if (path.empty()) {
        parts.messages.show("Error in getting save file name: Empty string");
        return false;
    }
    parts.document.docPath = path;
    std::optional<FileError> error = file.savefile(path);
    if (error) {
        // After a failed write the document has no name, so the next Save opens the dialog instead
        // of writing to this path.
        parts.document.docPath.clear();
        parts.messages.show(signedText(error->number) + " " + error->description);
    } else {
        // Unlike in Open, the folder, the caption and the recent list change only once the file is
        // written.
        parts.document.lastDialogFolder = folderOf(path);
        parts.view.setCaption("Melodra - " + path);
        file.addRecent(path);
    }
    backToProgramFolder();
    view.focusEditor();
    return !error;
}

void DocumentCommands::openRecent(int entry) {
    const std::vector<std::string>& paths = parts.document.recentFiles.paths();
    if (entry < 0 || entry >= static_cast<int>(paths.size())) {
        return;
    }
    // Copied before the question, because a save made there can put another path at this index.
    std::string path = paths[entry];
    if (!askToSave(kOpenPrefix)) {
        return;
    }
    // A Save As in the question puts its file on top of the list, moving the entry down.
    auto found = std::find(paths.begin(), paths.end(), path);
    // If a new file went on top, entry 1 is now found at index 2 and opened from there. A path
    // that has dropped out of the list opens nothing.
    if (found != paths.end()) {
        file.openRecent(static_cast<int>(found - paths.begin()));
    }
}

bool DocumentCommands::confirmClose() {
    return askToSave(kNewPrefix, true);
}

} // namespace melodra::workspace
