#pragma once

#include "filedialog/filechooser.h"
#include "melodra/wavexport/soundengine.h"
#include "playcontrol.h"

#include <cstdint>
#include <optional>
#include <string>

namespace melodra::playback {

// The window's part in Save Wav: the note-count label, and the panel that tells about the
// extension while the Save dialog is open.
class SaveWavView {
  public:
    virtual ~SaveWavView() = default;
    virtual void clearNoteCount() = 0;
    virtual void showNamePanel(bool shown) = 0;
    virtual std::uintptr_t ownerHandle() const = 0;
};

// The three lines of the panel beside the Save dialog.
extern const char* const kWavNamePanel[3];

// "Save &Wav": checks the text, asks for the name, compiles what Play would play and writes it.
class SaveWavCommand {
  public:
    SaveWavCommand(workspace::Workspace& workspace, PlayControl& play,
                   wavexport::SoundEngine& engine, FileChooser& chooser, SaveWavView& view,
                   std::string appFolder)
        : workspace_(workspace), play_(play), engine_(engine), chooser_(chooser), view_(view),
          appFolder_(std::move(appFolder)) {}

    // The outcome of the export, or Failed when nothing was written.
    wavexport::ExportOutcome run();

    std::string lastWavFolder; // empty at start-up

  private:
    bool checkText();
    std::optional<std::string> askName(); // nothing when the dialog was cancelled
    int compile();                        // what Play would play, in the program folder

    workspace::Workspace& workspace_;
    PlayControl& play_;
    wavexport::SoundEngine& engine_;
    FileChooser& chooser_;
    SaveWavView& view_;
    std::string appFolder_;
    bool compiled_ = false; // this run got as far as the compile
};

} // namespace melodra::playback
