#include "viewer.h"

#include "melodra/common/regularfile.h"
#include "melodra/common/textlines.h"
#include "quickcodes.h"

#include <chrono>
#include <filesystem>

namespace melodra::gamakamhelp {

std::optional<PageSource> pageSource(int viewerMode) {
    const std::filesystem::path file = viewerMode == kTipsMode ? kTipsFile : kQuickCodesFile;
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    auto modified = std::filesystem::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    return PageSource{
        viewerMode, size,
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count()};
}

ViewerPage loadViewerPage(int viewerMode, Messages& messages) {
    bool tips = viewerMode == kTipsMode;
    const std::string file = tips ? kTipsFile : kQuickCodesFile;
    ViewerPage shown{tips ? "MELODRA - Gamakam - Tips" : "", std::nullopt};
    FileContent read = readRegularFile(file);
    if (read.error && !read.error->missing()) {
        messages.show(read.error->description);
        return shown;
    }
    if (read.bytes.empty()) {
        messages.show("File " + file + " not found");
        return shown;
    }
    std::string& bytes = read.bytes;
    if (longestLine(bytes) > kLongestEditorLine) {
        messages.show(file + " has a line of more than 65536 characters and is not shown");
        return shown;
    }
    if (tips) {
        shown.text = bytes;
        return shown;
    }
    int page = viewerMode == kGeneralMode ? 0 : viewerMode;
    return ViewerPage{"MELODRA - Gamakam - Quick codes - " + quickCodePages().at(page).name,
                      pageText(bytes, page)};
}

void copyToEditWindow(const std::string& selected, Editor& editor) {
    if (selected.empty()) {
        return;
    }
    std::string text = editor.text();
    // The selection is read before setText can disturb it. With "sa ri ga", start 3 and length 2,
    // the text "ma pa" gives "sa ma pa ga" and selects 5 characters from 3. A length of 0 inserts
    // at the cursor.
    size_t start = static_cast<size_t>(editor.selectionStart());
    size_t length = static_cast<size_t>(editor.selectionLength());
    editor.setText(text.substr(0, start) + selected + text.substr(start + length));
    editor.select(static_cast<int>(start), static_cast<int>(selected.size()));
}

} // namespace melodra::gamakamhelp
