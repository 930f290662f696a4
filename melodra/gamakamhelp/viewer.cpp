#include "viewer.h"

#include "melodra/common/filelength.h"
#include "quickcodes.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace melodra::gamakamhelp {

namespace {

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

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
    if (fileLength(file) <= 0) {
        messages.show("File " + file + " not found");
        return shown;
    }
    std::string bytes = readFile(file);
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
    size_t start = static_cast<size_t>(editor.selectionStart());
    size_t length = static_cast<size_t>(editor.selectionLength());
    editor.setText(text.substr(0, start) + selected + text.substr(start + length));
    editor.select(static_cast<int>(start), static_cast<int>(selected.size()));
}

} // namespace melodra::gamakamhelp
