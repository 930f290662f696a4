#include "mainwindow.h"
#include "melodra/common/numbers.h"
#include "melodra/common/staletemporaries.h"
#include "melodra/workspace/commandline.h"
#include "melodra/workspace/recovery.h"
#include "melodra/workspace/settingswriter.h"
#include "melodra/workspace/windowrules.h"
#include "menunames.h"
#include "names.h"
#include "pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <filesystem>

namespace melodra::workspace::view {

namespace {

constexpr const char* kFonts[] = {"Courier New", "Arial", "Times New Roman"};
// Looked for in the cache folder and deleted at shutdown.
constexpr const char* kDroneCopy = "srtemp.wav";

// The Instrument menu entry of an instrument code; none for the third table.
const char* instrumentEntry(int instru) {
    switch (instru) {
    case 0:
        return menu::kVeena;
    case 1:
        return menu::kVeena2;
    case 3:
        return menu::kFlute1;
    case 4:
        return menu::kFlute2;
    default:
        return nullptr;
    }
}

std::string settingsPath(const UserFolders& folders) {
    return folders.settingsFolder + kSettingsFileName;
}

// Where a killed run may have left a temporary file of the safe writer: beside the settings,
// the temporary drone and the documents the user saved lately.
std::vector<std::string> foldersOfOurFiles(const UserFolders& folders,
                                           const std::vector<std::string>& recentFiles) {
    std::vector<std::string> found{folders.settingsFolder, folders.cacheFolder};
    for (const std::string& path : recentFiles) {
        std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            found.push_back(path.substr(0, slash + 1));
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

void MainWindow::start(const StartOptions& options) {
    appFolder_ = options.appFolder;
    if (!appFolder_.empty() && appFolder_.back() != '/') {
        appFolder_ += '/';
    }
    workspace_->folders = userFolders(appFolder_, options.environment);
    workspace_->document.lastDialogFolder = workspace_->folders.dialogFolder;
    QDir::setCurrent(QString::fromStdString(appFolder_));
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect workArea = options.workArea.value_or(screen->availableGeometry());
    Size size = startWindowSize(workArea.x() + workArea.width(), workArea.y() + workArea.height());
    resize(size.width, size.height);

    if (!QFileInfo::exists(latin1(workspace_->thaalam.beatSoundFile.c_str()))) {
        messages_->show("Talsound wav file not found. Auto thalam will not work");
    }
    show();
    showStartPictures();
    Lifecycle::run(lifecycle_.testDevices);

    QSize screenSize = options.screenSize.value_or(screen->size());
    Point corner = centredWindow({screenSize.width(), screenSize.height()}, size);
    move(corner.left, corner.top);
    workArea_ = workArea;
    wantedCorner_ = corner;
    // Under a window manager the frame is known only once it has taken the window: placed
    // again then.
    awaitingFrame_ = frameGeometry() == geometry();
    keepFrameOnWorkArea();
    Lifecycle::run(lifecycle_.readOutputVolume);

    if (lifecycle_.allocateBuffers) {
        int failure = lifecycle_.allocateBuffers();
        if (failure != 0) {
            messages_->show("Unable to allocate memory; Err " + signedText(failure), "MELODRA");
            return;
        }
    }
    started_ = true;

    const std::string settingsFile = settingsPath(workspace_->folders);
    SettingsRead read = readSettingsFile(settingsFile, EchoSliderValues{});
    if (read.settings.damaged) {
        messages_->show(
            damagedSettingsMessage(settingsFile, read, keepDamagedSettings(settingsFile, read)));
    }
    const StoredSettings& stored = read.settings;
    applyStoredSettings(stored);
    removeStaleTemporaries(foldersOfOurFiles(workspace_->folders, stored.recentFiles),
                           QDir::tempPath().toStdString());
    scale::ReadVariantsFromOptions(workspace_->melam, variantControls_);

    bool volumeControl =
        lifecycle_.applyOutputVolume && lifecycle_.applyOutputVolume(controls_.scrVol->value());
    controls_.scrVol->setVisible(volumeControl);
    controls_.lblVol->setVisible(volumeControl);
    if (width() > screenSize.width()) {
        showMaximized();
    }

    recoveryPath_ = recoveryFile(options.environment);
    if (options.commandLine.empty()) {
        offerRecoveredText();
    }
    runCommandLine(options.commandLine, options.startFolder);
    if (!isVisible()) {
        return;
    }
    scale::MelamState& melam = workspace_->melam;
    if (melam.number < 1 || melam.number > 72) {
        melam.number = scale::kDefaultMelam;
    }
    StatusCaption();
    focusEditor();
}

void MainWindow::keepFrameOnWorkArea() {
    QRect outer = frameGeometry();
    QRect inner = geometry();
    Margins frame{inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    Size size{width(), height()};
    Point corner{outer.left(), outer.top()};
    Placement placed =
        frameOnWorkArea({workArea_.x(), workArea_.y(), workArea_.width(), workArea_.height()},
                        frame, size, wantedCorner_);
    if (placed.inner != size) {
        resize(placed.inner.width, placed.inner.height);
    }
    if (placed.corner != corner) {
        move(placed.corner.left, placed.corner.top);
    }
}

// The window manager frames the window some time after it is shown; the frame is known by the
// time the window has moved or become active.
void MainWindow::frameMayBeKnown() {
    if (awaitingFrame_ && frameGeometry() != geometry()) {
        awaitingFrame_ = false;
        keepFrameOnWorkArea();
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    frameMayBeKnown();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        frameMayBeKnown();
    }
}

// Shows the three play buttons in their disabled look and fits each button to its picture.
void MainWindow::showStartPictures() {
    const char* normal[] = {"playG.bmp", "pause.bmp", "stopg.bmp"};
    const char* disabled[] = {"playdisg.bmp", "pausedis.bmp", "stopdisg.bmp"};
    const BuiltIn builtIn[] = {BuiltIn::Play, BuiltIn::Pause, BuiltIn::Stop};
    for (int n = 0; n < 3; ++n) {
        PictureButton* button = controls_.picPl[n];
        QPixmap picture;
        // The normal picture is loaded just as a test: if it is missing, the disabled file is
        // passed over too and the painted picture is used.
        if (!loadPicture(appFolder_, normal[n]).isNull()) {
            picture = loadPicture(appFolder_, disabled[n]);
        }
        if (picture.isNull()) {
            picture = builtInPicture(builtIn[n], button->size(), false);
        }
        button->setPixmap(picture);
        // Uses the size in logical pixels, so a double-size picture does not double the button.
        button->resize(picture.deviceIndependentSize().toSize());
    }
    // The Pause button stands midway between the other two.
    QRect play = controls_.picPl[0]->geometry();
    QRect stop = controls_.picPl[2]->geometry();
    PictureButton* pause = controls_.picPl[1];
    // Needs the final widths, hence after the loop. With Play at 10 and 40 wide, Stop at 110 and
    // Pause 40 wide, Pause goes to (10 + 40 + 110) / 2 - 20 = 60, leaving 10 on either side.
    pause->move((play.left() + play.width() + stop.left()) / 2 - pause->width() / 2, pause->y());

    struct Toolbar {
        PictureButton* image;
        const char* file;
        BuiltIn builtIn;
    } const toolbar[] = {{controls_.imgOpen, "FOpen.bmp", BuiltIn::Open},
                         {controls_.imgNew, "FNew.bmp", BuiltIn::New}};
    for (const Toolbar& t : toolbar) {
        QPixmap picture = loadPicture(appFolder_, t.file);
        t.image->setPixmap(picture.isNull() ? builtInPicture(t.builtIn, t.image->size(), true)
                                            : picture);
    }
    showSavedState(true);
}

// The stored settings put in force and shown on the menus and controls, as if each had been
// chosen.
void MainWindow::applyStoredSettings(const StoredSettings& stored) {
    Workspace& w = *workspace_;
    w.applySettings(stored);
    check(latin1(stored.saveSettings == 0 ? menu::kDontSaveSettings : menu::kSaveSettings));
    if (const char* instrument = instrumentEntry(w.instru)) {
        check(latin1(instrument));
    }
    scaleMenus_->chooseSruthiItem(stored.srIdx - scale::kSruthiMin, w.instru);
    if (stored.thaalamType >= 0 && stored.thaalamType <= 2) {
        checkThaalamType(stored.thaalamType);
    }
    if (stored.srstr >= 0 && stored.srstr <= 9) {
        check(numbered(menu::kSruthiVolumePrefix, stored.srstr));
    }
    applyEditorFont(stored.fontIndex, stored.fontSize);
    controls_.scrVol->setValue(stored.volumePosition);
    controls_.chkHilite->setChecked(stored.showPlayBlock == 1);
    controls_.chkLoop->setChecked(stored.loop == 1);
    if (stored.playStartPoint == 1) {
        check(latin1(menu::kCursorStart));
    }
    if (stored.returnOnStop == 1) {
        check(latin1(menu::kInitialPosition));
    }
    entry(menu::kShowContour)->setChecked(stored.showContour == 1);
    w.document.recentFiles.assign(stored.recentFiles);
    documentView_.showRecent(w.document.recentFiles.captions());
}

void MainWindow::applyEditorFont(int index, float size) {
    QFont font = controls_.txtComp->font();
    // An index out of range is pulled to the nearest font: -1 gives the first, 7 the third.
    font.setFamily(latin1(kFonts[std::clamp(index, 0, 2)]));
    font.setPointSizeF(size);
    controls_.txtComp->setFont(font);
}

// Runs at the end of the start, since a file or dialog opened here relies on folders and settings
// already in place.
void MainWindow::runCommandLine(const std::string& commandLine, const std::string& startFolder) {
    switch (startMode(commandLine)) {
    case StartMode::OpenDialog:
        documents_->Open();
        break;
    case StartMode::Lessons:
        showLessons(0);
        break;
    case StartMode::LoadFile:
        workspace_->notationFile.openCommandLine(commandLineFile(commandLine, startFolder));
        break;
    case StartMode::Normal:
        break;
    }
}

StoredSettings MainWindow::currentSettings() const {
    const Workspace& w = *workspace_;
    StoredSettings s;
    s.saveSettings = isChecked(menu::kSaveSettings) ? 1 : 0;
    s.instru = w.instru;
    s.srIdx = w.pitch.srIdx;
    s.thaalamType = static_cast<int>(w.thaalam.thaalamType);
    s.manualInstrument = w.thaalam.manualInstrument;
    s.manualPitch = w.thaalam.manualPitch;
    s.srstr = w.srstr;
    QFont font = controls_.txtComp->font();
    s.fontIndex = 0;
    for (int k = 0; k < 3; ++k) {
        if (font.family() == latin1(kFonts[k])) {
            s.fontIndex = k;
        }
    }
    s.fontSize = static_cast<float>(font.pointSizeF());
    s.volumePosition = controls_.scrVol->value();
    s.showPlayBlock = controls_.chkHilite->isChecked() ? 1 : 0;
    s.loop = controls_.chkLoop->isChecked() ? 1 : 0;
    s.echoCount = w.echo.echoCount;
    s.echoDelay = w.echo.echoDelayMs;
    std::copy(w.echo.echoStrengths.begin(), w.echo.echoStrengths.end(), s.echoStrengths.begin());
    s.playStartPoint = isChecked(menu::kCursorStart) ? 1 : 0;
    s.returnOnStop = isChecked(menu::kInitialPosition) ? 1 : 0;
    s.recentFiles = w.document.recentFiles.paths();
    s.showContour = isChecked(menu::kShowContour) ? 1 : 0;
    s.droneTuning = static_cast<int>(w.pitch.droneTuning);
    s.inputDevice = w.stored.inputDevice;
    s.octaveFold = w.stored.octaveFold;
    return s;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (musicPlaying()) {
        messages_->show("Stop the music before quitting the program using the top right 'X' ");
        event->ignore();
        return;
    }
    if (!documents_->confirmClose()) {
        event->ignore();
        return;
    }
    shutdown();
    event->accept();
}

// The text a signal ended the last run with comes back as an untitled, changed document; either
// answer removes the copy, so that it is offered once.
void MainWindow::offerRecoveredText() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(recoveryPath_, error)) {
        return;
    }
    if (messages_->ask(kRecoveryQuestion, Buttons::YesNo, "MELODRA") == Answer::Yes &&
        workspace_->notationFile.openFromDialog(recoveryPath_, true)) {
        workspace_->document.docPath = kUntitled;
        workspace_->document.docModified = true;
        setWindowTitle(QStringLiteral("Melodra - Untitled"));
        showSavedState(false);
    }
    std::filesystem::remove(recoveryPath_, error);
}

void MainWindow::closeOnSignal(int signal) {
    if (started_ && !shutDown_ && workspace_->document.docModified) {
        keepUnsavedText(workspace_->notationFile, recoveryPath_);
    }
    shutdown();
    QCoreApplication::exit(128 + signal);
}

// Works once; later calls return at the flag, which is set before any step runs, so a call from
// within a step does nothing either.
void MainWindow::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    unloading_ = true;
    workspace_->compiler.requestStop();
    // Audio stops before the buffers are released, so that playback is not left reading freed
    // memory.
    for (const std::function<void()>& step : {lifecycle_.stopAudio, lifecycle_.restoreOutputVolume,
                                              lifecycle_.releaseBuffers, lifecycle_.closeFiles}) {
        Lifecycle::run(step);
    }
    // Without a completed start the stored settings were never applied, and writing now would
    // replace them with the initial values.
    if (!started_) {
        return;
    }
    writeSettingsAtShutdown(settingsPath(workspace_->folders), currentSettings(), *messages_);
    QString droneCopy =
        QString::fromStdString(workspace_->folders.cacheFolder) + latin1(kDroneCopy);
    if (QFileInfo::exists(droneCopy)) {
        QFile::remove(droneCopy);
    }
}

} // namespace melodra::workspace::view
