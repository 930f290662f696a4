#pragma once

#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/main_window_fixture.h"
#include "workspace/document_fakes.h"

#include <QApplication>
#include <filesystem>
#include <vector>

namespace melodra::workspace::view::testing {

using workspace::testing::readBytes;
using workspace::testing::TempFolder;
using workspace::testing::writeBytes;

// The main window with the lessons panel recorded: the sets it was asked to show.
class WindowTest : public melodra::testing::MainWindowTest {
  protected:
    void attach(MainWindow& w) override {
        w.setLessonsPanel([this](int set) { lessonSets.push_back(set); });
    }

    std::vector<int> lessonSets;
};

} // namespace melodra::workspace::view::testing
