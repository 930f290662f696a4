#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace melodra {

// Option bits of a file dialog, with the values the callers have always passed.
namespace dialogflags {
inline constexpr std::int32_t kConfirmReplace = 2;     // ask before replacing an existing file
inline constexpr std::int32_t kFolderMustExist = 2048; // the chosen file's folder must exist
inline constexpr std::int32_t kFileMustExist = 4096;   // the chosen file must exist
} // namespace dialogflags

// The extended error code of a dialog whose chosen path does not fit the file-name buffer.
inline constexpr std::int32_t kPathTooLong = 0x3003;

// One file type of a dialog's filter: what the user reads and the patterns it stands for
// ("*.mdr", or several separated by ";").
struct FileType {
    std::string description;
    std::string patterns;
    bool operator==(const FileType&) const = default;
};

enum class DialogKind { Open, Save };

// Everything a file dialog is asked to show. Texts are the file system's bytes.
struct ChooserRequest {
    DialogKind kind = DialogKind::Open;
    std::uintptr_t owner = 0;    // handle of the owner window, 0 for none
    std::uintptr_t instance = 0; // application instance handle, passed along unchanged
    std::string title;
    std::vector<FileType> fileTypes;
    int fileTypeIndex = 1; // the file type selected at first, counted from 1
    std::string fileName;  // shown in the file-name box
    std::string initialFolder;
    std::int32_t flags = 0;
    std::string defaultExtension; // without dot; Save only
};

struct ChooserReply {
    bool chosen = false;
    std::string path;           // full path of the chosen file
    std::int32_t errorCode = 0; // 0 when the user cancelled, else the dialog's failure
};

// Runs one modal Open or Save dialog. The window program uses the desktop's dialog; tests
// script the replies.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    virtual ChooserReply choose(const ChooserRequest& request) = 0;
};

} // namespace melodra
