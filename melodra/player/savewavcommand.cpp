#include "savewavcommand.h"

#include "filedialog/filedialog.h"
#include "melodra/compiler/segments.h"
#include "melodra/wavexport/savewav.h"
#include "melodra/wavexport/savewavchecks.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace melodra::playback {

const char* const kWavNamePanel[3] = {" The saved file should have extension .wav. Otherwise some",
                                      " wav drivers may not recognise the file.  If you enter a",
                                      " name without extension .wav will be added. "};

namespace {
const std::string kWavFilter = std::string(" .wav files") + '\0' + "*.wav" + '\0';
} // namespace

// The whole text may hold no instrument change; the estimate counts the selection when there
// is one.
bool SaveWavCommand::checkText() {
    Editor& editor = workspace_.services.editor;
    Messages& messages = workspace_.services.messages;
    std::string text = workspace_.playText();
    std::string counted = editor.selectionLength() > 0 ? editor.selectedText() : text;
    compiler::Segments segments;
    if (counted != text &&
        wavexport::splitSegments(text, workspace_.instru, segments, messages) > 0) {
        messages.show(wavexport::kInstrumentChangeRefusal);
        return false;
    }
    bool go = wavexport::checkExportable(counted, workspace_.instru,
                                         workspace_.services.tempoBox.tempo(), messages);
    view_.clearNoteCount();
    return go;
}

std::optional<std::string> SaveWavCommand::askName() {
    FileDialog dialog(chooser_);
    dialog.setDir(lastWavFolder);
    dialog.setFilter(kWavFilter);
    dialog.setExtn("wav");
    dialog.setFlags(dialogflags::kConfirmReplace | dialogflags::kFolderMustExist);
    dialog.fname(wavexport::proposedWavName(workspace_.document.docPath));
    view_.showNamePanel(true);
    std::int32_t result = dialog.SaveDialog(view_.ownerHandle(), 0);
    view_.showNamePanel(false);
    if (dialog.getResult() == 0) {
        if (result != 0) {
            workspace_.services.messages.show("Error in getting wav file name");
        }
        return std::nullopt;
    }
    return dialog.fname();
}

int SaveWavCommand::compile() {
    // The sound files are opened by bare names from the program folder.
    std::error_code error;
    std::filesystem::current_path(appFolder_, error);
    compiled_ = true;
    int status = play_.compileForSaveWav();
    if (status == compiler::kCompileDone) {
        workspace_.services.pointer.setBusy(true);
    }
    return status;
}

wavexport::ExportOutcome SaveWavCommand::run() {
    compiled_ = false;
    wavexport::SaveWavSteps steps{[this] { return checkText(); }, [this] { return askName(); },
                                  [this] { return compile(); }};
    wavexport::ExportOutcome outcome =
        wavexport::saveWav(steps, workspace_.exportSource(), engine_, workspace_.services.messages);
    if (compiled_) {
        workspace_.services.pointer.setBusy(false);
        play_.exportEnded();
        lastWavFolder = appFolder_;
    }
    return outcome;
}

} // namespace melodra::playback
