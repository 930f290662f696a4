/*
 * Turns the fields stored by the setters into a ChooserRequest, runs it through the chooser, and
 * stores the reply for the getters. Both public dialog calls end in run, so the setters must come
 * before them and the getters after. Save passes the default extension, while Open alone updates
 * the file title and the two offsets.
 */
#include "filedialog.h"

#include <cstddef>

namespace melodra {

namespace {

// The dialog's buffers hold 255 characters and a NUL; a name shorter than four characters
// coming back is taken for an empty buffer and ignored.
constexpr std::size_t kBufferChars = 255;
constexpr std::size_t kShortestTaken = 4;

std::size_t fileNameStart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Offset of the extension after its dot; the path's length when the name has none, and 0 when
// the name ends in a dot.
std::size_t extensionStart(const std::string& path) {
    std::size_t nameStart = fileNameStart(path);
    std::size_t dot = path.rfind('.');
    // A dot in a folder name is no extension: in "/a.b/cd" the dot is at 2 but the name starts at
    // 5, so the result is the length, 7.
    if (dot == std::string::npos || dot < nameStart) {
        return path.size();
    }
    return dot + 1 == path.size() ? 0 : dot + 1;
}

} // namespace

std::vector<FileType> splitFilter(const std::string& filter) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (from < filter.size()) {
        std::size_t nul = filter.find('\0', from);
        // The last item may lack its NUL; it then runs to the end of the text.
        if (nul == std::string::npos) {
            nul = filter.size();
        }
        items.push_back(filter.substr(from, nul - from));
        from = nul + 1;
    }
    std::vector<FileType> types;
    // A description left without a pattern is dropped.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        types.push_back({items[i], items[i + 1]});
    }
    return types;
}

// Gives 0 until an Open dialog has succeeded.
std::int16_t FileDialog::getPathOffset() const {
    return pathOffset_.empty() ? 0 : static_cast<std::int16_t>(std::stoi(pathOffset_));
}

std::int32_t FileDialog::SaveDialog(std::uintptr_t wndHand, std::uintptr_t appInst) {
    return run(DialogKind::Save, wndHand, appInst);
}

std::int32_t FileDialog::openDialog(std::uintptr_t wndHand, std::uintptr_t appInst) {
    return run(DialogKind::Open, wndHand, appInst);
}

std::int32_t FileDialog::run(DialogKind kind, std::uintptr_t wndHand, std::uintptr_t appInst) {
    ChooserRequest request;
    request.kind = kind;
    request.owner = wndHand;
    request.instance = appInst;
    request.title = kind == DialogKind::Save ? "Save File As" : "Open a File";
    request.fileTypes = splitFilter(filter_);
    request.fileTypeIndex = 1;
    request.fileName = fileName_.substr(0, kBufferChars);
    request.initialFolder = initialFolder_;
    request.flags = flags_;
    if (kind == DialogKind::Save) {
        request.defaultExtension = defaultExtension_;
    }

    ChooserReply reply = chooser_.choose(request);
    // Cleared first, so a cancelled or failed dialog leaves 0 here while the earlier file name
    // stays.
    result_ = 0;
    if (!reply.chosen) {
        return reply.errorCode;
    }
    if (reply.path.size() > kBufferChars) {
        return kPathTooLong;
    }
    result_ = -1;
    if (reply.path.size() >= kShortestTaken) {
        fileName_ = reply.path;
    }
    if (kind == DialogKind::Open) {
        std::string title = reply.path.substr(fileNameStart(reply.path));
        if (title.size() >= kShortestTaken) {
            fileTitle_ = title;
        }
        // For "/home/a/song.mdr" this stores 13, and the path offset becomes 8. The length check
        // above keeps both within 16 bits.
        extnPos_ = static_cast<std::int16_t>(extensionStart(reply.path));
        pathOffset_ = std::to_string(fileNameStart(reply.path));
    }
    return -1;
}

} // namespace melodra
