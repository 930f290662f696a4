/*
 * Carries out the Open command from the file dialog through the check to the window, with failures
 * shown as messages.
 */
#include "opencommand.h"

#include "filedialog/filedialog.h"

#include <string_view>

namespace melodra::ornalint {

namespace {
using namespace std::string_view_literals;
// The sv suffix keeps the whole length, embedded NULs included; a plain C string would end after
// the first entry.
constexpr std::string_view kFilter = "Gamakam Data files (*.gkd)\0*.gkd\0All Files (*.*)\0*.*\0"sv;
} // namespace

void openAndCheck(FileChooser& chooser, Messages& messages, CheckerView& view,
                  std::uintptr_t owner) {
    FileDialog dialog(chooser);
    dialog.setFilter(std::string(kFilter));
    dialog.setFlags(dialogflags::kFileMustExist);
    dialog.openDialog(owner, 0);
    // Only a result of -1 goes on; any other leaves the window unchanged.
    if (dialog.getResult() != -1) {
        return;
    }
    std::string path = dialog.fname();
    if (path.empty()) {
        messages.show("Error");
        return;
    }
    // The caption is set before the check, so it names the file even when the check fails.
    view.setCaption("Checking " + path);
    CheckResult result = checkFile(path, view);
    switch (result.state) {
    case CheckResult::State::NoData:
        messages.show(kNoDataMessage);
        return;
    case CheckResult::State::Unreadable:
        messages.show(result.failure);
        return;
    case CheckResult::State::Checked:
        break;
    }
    std::string text;
    for (const std::string& error : result.errors) {
        text += error + "\n";
    }
    // Without errors an empty text is still passed on.
    view.setErrorText(text);
}

} // namespace melodra::ornalint
