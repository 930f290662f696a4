#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"

#include <cstdint>
#include <optional>
#include <string>

namespace melodra::gamakamhelp {

// viewerMode: 0 the tips page, 1..10 the quick codes of a swara variant, 100 the General page.
inline constexpr int kTipsMode = 0;
inline constexpr int kGeneralMode = 100;

// What the viewer shows for a mode: an empty caption or no text keeps what it has.
struct ViewerPage {
    std::string caption;
    std::optional<std::string> text;
};

// The page of a mode, read from the working folder each time the viewer becomes active. A
// missing or empty file shows "File <name> not found" and gives no text (the tips page still
// takes its caption, which comes with the choice of the file).
ViewerPage loadViewerPage(int viewerMode, Messages& messages);

// The file a mode's page is read from, as it stands on disk: the viewer reads the page again only
// when the mode or one of these changed, so that its selection and scroll position survive
// switching away and back (a Find dialog closing included).
struct PageSource {
    int viewerMode = 0;
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // nanoseconds of the file clock
    bool operator==(const PageSource&) const = default;
};

// Nothing when the file is missing.
std::optional<PageSource> pageSource(int viewerMode);

// To Edit Window: the editor's selection, if any, gives way to the viewer's selected text,
// which is then selected there. An empty text changes nothing.
void copyToEditWindow(const std::string& selected, Editor& editor);

} // namespace melodra::gamakamhelp
