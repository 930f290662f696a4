#pragma once

#include "melodra/edittools/view/edittools.h"
#include "melodra/workspace/view/mainwindow.h"
#include "support/fake_messages.h"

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

// A main window with the editing tools wired in, its messages recorded and the URLs it would
// open collected.
struct WindowFixture : ::testing::Test {
    WindowFixture();

    QAction* action(const char* name) const;
    void trigger(const char* name) const;
    // The editor's text and selection as the core sees them.
    void setEditor(const std::string& text, int start, int length);

    testing::FakeMessages messages;
    std::unique_ptr<workspace::view::MainWindow> window;
    EditTools* tools = nullptr;
    QPlainTextEdit* txtComp = nullptr;
    std::vector<QUrl> opened;
};

} // namespace melodra::edittools::view
