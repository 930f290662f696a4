#pragma once

#include "melodra/workspace/view/mainwindow.h"
#include "support/fake_messages.h"
#include "support/scripted_chooser.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QRect>
#include <QSize>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace melodra::testing {

// A program folder of its own with the beat-sound file, and a main window on it with fake
// messages and a scripted file dialog. Each run() is one start of the program, with what
// attach() wires into the new window first; close() ends it.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() { std::ofstream(folder.path("talsnd10.wav"), std::ios::binary) << "RIFF"; }
    ~MainWindowTest() override { close(); }
    MainWindowTest(const MainWindowTest&) = delete;
    MainWindowTest& operator=(const MainWindowTest&) = delete;

    // The parts under test, wired into each new window before it starts.
    virtual void attach(workspace::view::MainWindow& /*window*/) {}

    std::string appFolder() const { return folder.folderPath() + "/"; }

    // A new window with its parts, not yet started.
    workspace::view::MainWindow& build() {
        close();
        messages = std::make_unique<FakeMessages>();
        window = std::make_unique<workspace::view::MainWindow>(messages.get(), &chooser);
        attach(*window);
        return *window;
    }

    workspace::view::MainWindow& run(const std::string& commandLine = {},
                                     QRect workArea = QRect(0, 0, 1920, 1040)) {
        build();
        workspace::view::StartOptions options;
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
    std::string settingsFile() const {
        std::ifstream in(folder.path("mdr7.cfg"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string caption() const { return window->windowTitle().toStdString(); }

    TempFolder folder;
    std::string programFolder = appFolder(); // the folder run() starts the program from
    workspace::Environment environment = workspace::systemEnvironment;
    std::string startFolder = "/";
    ScriptedChooser chooser;
    std::unique_ptr<FakeMessages> messages; // new with each run
    std::unique_ptr<workspace::view::MainWindow> window;
};

} // namespace melodra::testing
