#pragma once

#include <QApplication>

namespace melodra::testing {

// The one QApplication of a test program, created at first use (offscreen under the suite).
inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "melodra-tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace melodra::testing
