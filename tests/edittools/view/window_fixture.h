#pragma once

#include "melodra/edittools/view/edittools.h"
#include "melodra/workspace/view/mainwindow.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace melodra::edittools::view {

// Where a click on a check box or option button lands on its box (a click beside its caption
// misses it).
inline QPoint indicator(const QWidget* button) {
    return {8, button->height() / 2};
}

// A main window with the editing tools wired in, shown but not started, its messages recorded
// and the URLs it would open collected.
struct WindowFixture : melodra::testing::MainWindowTest {
    WindowFixture();
    // The window goes without its close: nothing of it was started.
    ~WindowFixture() override { window.reset(); }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    void attach(workspace::view::MainWindow& w) override;
    QAction* action(const char* name) const;
    void trigger(const char* name) const;
    // The editor's text and selection as the core sees them.
    void setEditor(const std::string& text, int start, int length);

    EditTools* tools = nullptr;
    QPlainTextEdit* txtComp = nullptr;
    std::vector<QUrl> opened;
};

} // namespace melodra::edittools::view
