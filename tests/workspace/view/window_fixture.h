#pragma once

#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/fake_messages.h"
#include "support/scripted_chooser.h"
#include "workspace/document_fakes.h"

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::workspace::view::testing {

using workspace::testing::readBytes;
using workspace::testing::TempFolder;
using workspace::testing::writeBytes;

// A program folder of its own with the beat-sound file, and a main window on it with fake
// messages and a scripted file dialog. Each run() is one start of the program; close() ends it.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest() { writeBytes(folder.path("talsnd10.wav"), "RIFF"); }
    ~WindowTest() override { close(); }

    std::string appFolder() const { return folder.folderPath() + "/"; }

    MainWindow& run(const std::string& commandLine = {}, QRect workArea = QRect(0, 0, 1920, 1040)) {
        close();
        messages = std::make_unique<melodra::testing::FakeMessages>();
        window = std::make_unique<MainWindow>(messages.get(), &chooser);
        window->setLessonsPanel([this](int set) { lessonSets.push_back(set); });
        StartOptions options;
        options.appFolder = programFolder;
        options.environment = environment;
        options.startFolder = startFolder;
        options.commandLine = commandLine;
        options.workArea = workArea;
        options.screenSize = QSize(workArea.width(), workArea.height() + 40);
        window->start(options);
        return *window;
    }

    // Closes the window as its close box does; the save question takes the scripted answers.
    void close() {
        if (window) {
            window->close();
            window.reset();
        }
    }

    QAction* entry(const QString& name) const { return window->findChild<QAction*>(name); }
    QAction* entry(const char* name) const { return entry(QString::fromLatin1(name)); }
    void trigger(const char* name) { entry(name)->trigger(); }
    std::string settingsFile() const { return readBytes(folder.path("mdr7.cfg")); }
    std::string caption() const { return window->windowTitle().toStdString(); }

    TempFolder folder;
    std::string programFolder = appFolder(); // the folder run() starts the program from
    Environment environment = systemEnvironment;
    std::string startFolder = "/";
    melodra::testing::ScriptedChooser chooser;
    std::unique_ptr<melodra::testing::FakeMessages> messages;
    std::unique_ptr<MainWindow> window;
    std::vector<int> lessonSets;
};

} // namespace melodra::workspace::view::testing
