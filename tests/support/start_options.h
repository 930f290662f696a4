#pragma once

#include "melodra/workspace/view/mainwindow.h"

#include <string>

namespace melodra::testing {

// The start of a test window on a program folder of its own (also the folder it was started
// from), on a 1920 x 1080 screen whatever the test machine's.
inline workspace::view::StartOptions startOptionsIn(const std::string& folder) {
    workspace::view::StartOptions options;
    options.appFolder = folder + "/";
    options.startFolder = folder;
    options.workArea = QRect(0, 0, 1920, 1040);
    options.screenSize = QSize(1920, 1080);
    return options;
}

} // namespace melodra::testing
