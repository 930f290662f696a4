#pragma once

#include "filedialog/filechooser.h"

#include <cstdint>
#include <string>

namespace melodra {

// The Open and Save dialogs behind one small object: set the folder, filter, flags, default
// extension and initial file name, run a dialog, then read the result and the chosen path.
// Callers create one object per command.
class FileDialog {
  public:
    explicit FileDialog(FileChooser& chooser) : chooser_(chooser) {}

    std::int16_t getExtnPos() const { return extnPos_; }
    std::int16_t getPathOffset() const;
    std::int32_t SaveDialog(std::uintptr_t wndHand, std::uintptr_t appInst);
    void setDir(const std::string& folder) { initialFolder_ = folder; }
    void setExtn(const std::string& extension) { defaultExtension_ = extension; }
    // Pairs of description and pattern, each item followed by one NUL character.
    void setFilter(const std::string& filter) { filter_ = filter; }
    std::int32_t openDialog(std::uintptr_t wndHand, std::uintptr_t appInst);
    std::string fname() const { return fileName_; }
    std::string getfTitle() const { return fileTitle_; }
    void fname(const std::string& name) { fileName_ = name; }
    std::int16_t getResult() const { return result_; }
    void setFlags(std::int32_t flags) { flags_ = flags; }

  private:
    std::int32_t run(DialogKind kind, std::uintptr_t wndHand, std::uintptr_t appInst);

    FileChooser& chooser_;
    std::int16_t result_ = 0;
    std::string fileName_;
    std::string fileTitle_;
    std::string filter_;
    std::string defaultExtension_;
    std::int32_t flags_ = 0;
    std::string initialFolder_;
    std::int16_t extnPos_ = 0;
    std::string pathOffset_; // kept as decimal text
};

// The file types of a filter text: description, NUL, pattern, NUL, and so on.
std::vector<FileType> splitFilter(const std::string& filter);

} // namespace melodra
