#include "melodra/contour/view/contourwiring.h"
#include "melodra/edittools/view/edittools.h"
#include "melodra/gamakamhelp/view/gamakamwindow.h"
#include "melodra/playback/view/playbackwiring.h"
#include "melodra/practice/view/practicepart.h"
#include "melodra/scale/view/attach.h"
#include "melodra/singalong/view/singalongpart.h"
#include "melodra/speedpractice/view/practicepart.h"
#include "melodra/talakeeper/view/talakeeperpart.h"
#include "melodra/thaalam/view/thaalamwiring.h"
#include "melodra/workspace/commandline.h"
#include "melodra/workspace/view/lessonspanel.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/signalwatch.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using melodra::workspace::view::MainWindow;

// Each subsystem's window part wires its menu entries, controls and start-up steps into the
// main window: one call per subsystem, added here.
void attachSubsystemViews(MainWindow& window) {
    auto& editTools = melodra::edittools::view::attachEditTools(window);
    melodra::scale::view::attachMelamSelection(window);
    melodra::thaalam::view::attachThaalam(
        window, [&editTools](int topic) { editTools.setHelpTopic(topic); });
    melodra::workspace::view::attachLessonsPanel(window);
    melodra::gamakamhelp::view::attachGamakamViewer(window, editTools.findSettings());
    auto& playback = melodra::playback::view::attachPlayback(window);
    auto& contour = melodra::contour::view::attachContour(window);
    melodra::singalong::view::attachSingAlong(window, contour);
    melodra::talakeeper::view::attachTalaKeeper(window);
    melodra::speedpractice::view::attachSpeedPractice(window);
    melodra::practice::view::attachPractice(window, playback);
}

std::string withSeparator(std::string folder) {
    // File names can then be appended directly: "/opt/app" becomes "/opt/app/", and an empty
    // folder becomes "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    // --help and --version answer before the toolkit, which needs a display.
    using melodra::workspace::parseArguments;
    melodra::workspace::ParsedArguments first =
        parseArguments(std::vector<std::string>(argv + 1, argv + argc), true);
    if (first.help) {
        std::fputs(melodra::workspace::melodraUsage(), stdout);
        return 0;
    }
    if (first.version) {
        std::puts("melodra " MELODRA_VERSION);
        return 0;
    }
    // Taken before Qt reads its own options from the arguments.
    std::string startFolder = std::filesystem::current_path().string();
    QApplication app(argc, argv);
    // The desktop entry's name: docks match the windows to the entry by it (Wayland), and by
    // the class of WM_CLASS, which is the application's name (X11).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.melodra.Melodra"));
    QCoreApplication::setApplicationName(QStringLiteral("org.melodra.Melodra"));
    // What Qt left of the arguments is the program's own.
    melodra::workspace::ParsedArguments parsed =
        parseArguments(std::vector<std::string>(argv + 1, argv + argc), false);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "melodra: %s\nTry 'melodra --help'.\n", parsed.error.c_str());
        return 2;
    }

    std::string appFolder = withSeparator(QCoreApplication::applicationDirPath().toStdString());
    QApplication::setWindowIcon(QIcon(QString::fromStdString(appFolder + "melodra.png")));
    MainWindow window;
    attachSubsystemViews(window);
    melodra::workspace::view::StartOptions options;
    options.appFolder = appFolder;
    options.startFolder = startFolder;
    options.commandLine = parsed.commandLine;
    window.start(options);
    melodra::workspace::view::SignalWatch endOnSignal(
        [&window](int signal) { window.closeOnSignal(signal); });
    return QApplication::exec();
}
