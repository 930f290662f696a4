#pragma once

#include "header.h"
#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/common/regularfile.h"
#include "melodra/common/safefile.h"
#include "melodra/scale/melam.h"
#include "melodra/thaalam/settings.h"
#include "recentfiles.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace melodra::workspace {

inline constexpr const char* kLineTooLongMessage =
    "The file has a line of more than 65536 characters and is not loaded, so that the editor "
    "stays usable: break the line into shorter ones in another editor, then open it again";

inline constexpr const char* kUntitled = "*Untitled*";

// The document state of the main window.
struct DocumentState {
    std::string docPath = kUntitled;
    bool docModified = false;
    std::string restoreText;
    std::string lastDialogFolder;
    RecentFiles recentFiles;
};

// What the window shows of the document.
class DocumentView {
  public:
    virtual ~DocumentView() = default;
    // The toolbar's Save picture: saved ("FSaved.bmp") or changed ("FSave.bmp").
    virtual void showSavedState(bool saved) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // The check mark of the Thaalam menu.
    virtual void showThaalamType(thaalam::ThaalamType type) = 0;
    // A file has been loaded: clear the note count, enable the Edit menu and the Play button,
    // redraw the status line and give the editor the focus.
    virtual void documentLoaded() = 0;
};

// Everything loading and saving reads or changes; all owned by the main window.
struct DocumentParts {
    Editor& editor;
    TempoBox& tempoBox;
    Messages& messages;
    scale::VariantControls& variantControls;
    scale::MelamLabels& melamLabels;
    DocumentView& view;
    RecentMenu& recentMenu;
    scale::MelamState& melam;
    thaalam::ThaalamSettings& thaalam;
    DocumentState& document;
    // Told once a notation is loaded, after the view.
    std::function<void()> loaded = [] {};
};

// Reads and writes notation files (.mdr): a header line of settings, then the text.
class NotationFile {
  public:
    explicit NotationFile(DocumentParts parts) : parts(std::move(parts)) {}

    // Writes the document to path; on success the document counts as saved.
    std::optional<FileError> savefile(const std::string& path);

    // The entry points of loading; each gives true when the file was loaded.
    // nameRepresentable: the dialog's name could be turned into a file-system path.
    bool openFromDialog(const std::string& path, bool nameRepresentable);
    bool openRecent(int entry);
    bool openLesson(const std::string& path);
    bool openCommandLine(std::string_view commandLine);

    void addRecent(const std::string& path);
    void removeRecent(int entry);

    // How the header of the last file read fared; a failed check loads the file as plain text.
    HeaderCheck lastHeaderCheck() const { return lastHeaderCheck_; }

  private:
    enum class EntryPoint { Open, Recent, Lesson, CommandLine };
    bool openfile(const std::string& path, EntryPoint entryPoint, int recentEntry = -1);
    void reportFailure(EntryPoint entryPoint, const std::string& path, const FileError& error,
                       int recentEntry);
    void showCheckMessage(EntryPoint entryPoint, HeaderCheck check);
    void applyHeader(const HeaderItems& items);
    void dropAutoThaalam();

    DocumentParts parts;
    HeaderCheck lastHeaderCheck_ = HeaderCheck::Passed;
};

} // namespace melodra::workspace
