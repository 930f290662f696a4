#pragma once

#include "filedialog/filechooser.h"
#include "notationfile.h"

#include <cstdint>
#include <string>
#include <utility>

namespace melodra::workspace {

// What the document commands do on the window beyond the document itself.
class CommandsView {
  public:
    virtual ~CommandsView() = default;
    virtual void hideToolTip() = 0;
    virtual void focusEditor() = 0;
    virtual void clearNoteCount() = 0;
    // The handle that owns the file dialogs.
    virtual std::uintptr_t ownerHandle() const = 0;
};

// New, Open, Save, Save As, the recent-file entries and the question before the document is
// replaced or the window closes.
class DocumentCommands {
  public:
    // appFolder: the program folder, where the working folder goes back to; dialogFolder: where
    // the dialogs start again after a Save. Both kept by reference.
    DocumentCommands(DocumentParts parts, NotationFile& file, FileChooser& chooser,
                     CommandsView& view, const std::string& appFolder,
                     const std::string& dialogFolder)
        : parts(std::move(parts)), file(file), chooser(chooser), view(view), appFolder(appFolder),
          dialogFolder(dialogFolder) {}

    // The title prefixes of the save question.
    static constexpr const char* kOpenPrefix = "MELODRA - ";
    static constexpr const char* kNewPrefix = "MELODRA-";

    // Asks to save a changed document; false when the calling command stops. Only closing asks
    // about an empty text too.
    bool askToSave(const std::string& prefix, bool closing = false);

    void New();
    void Open();
    // Give true when the file was written.
    bool Save();
    bool SaveAs();
    void openRecent(int entry);
    // The save question of closing; false keeps the window open.
    bool confirmClose();

    bool hasFileName() const;

  private:
    void backToProgramFolder();

    DocumentParts parts;
    NotationFile& file;
    FileChooser& chooser;
    CommandsView& view;
    const std::string& appFolder;
    const std::string& dialogFolder;
};

// "Melodra Files", NUL, "*.mdr", NUL, "All files", NUL, "*.*", NUL.
std::string notationFilter(const char* description);

// The folder of a chosen file, with a trailing separator.
std::string folderOf(const std::string& path);

} // namespace melodra::workspace
