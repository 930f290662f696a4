#include "playbackview.h"

#include "filedialog/view/qtfilechooser.h"
#include "melodra/wavexport/view/wavnamepanel.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/pictures.h"
#include "playbackwiring.h"
#include "sruthiadjustdialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>
#include <QThread>

namespace melodra::playback::view {

namespace menu = workspace::view::menu;
using workspace::view::MainWindow;
using workspace::view::PictureButton;

namespace {

// The picture tables, kBuiltIn and the window's picPl share one numbering: 0 play, 1 pause, 2
// stop. A change of order must be made in all of them.
constexpr const char* kPressedPictures[3] = {"playdng.bmp", "pausedn.bmp", "stopdng.bmp"};
constexpr const char* kNormalPictures[3] = {"playG.bmp", "pause.bmp", "stopg.bmp"};
constexpr workspace::view::BuiltIn kBuiltIn[3] = {workspace::view::BuiltIn::Play,
                                                  workspace::view::BuiltIn::Pause,
                                                  workspace::view::BuiltIn::Stop};
// The position here is the number given to chooseInstrument(), and checkInstrument() lists the
// same entries in the same order.
constexpr const char* kInstrumentEntries[4] = {menu::kFlute1, menu::kFlute2, menu::kVeena,
                                               menu::kVeena2};
constexpr int kPendingEventsMs = 5;

QString named(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QString::number(n);
}

} // namespace

PlaybackRun::PlaybackRun(MainWindow& window, PlayView& view, SaveWavView& saveView,
                         FileChooser& chooser)
    : sound(window.appFolder()), engine(window.appFolder(), window.messages()),
      control(window.workspace(), PlayDevices{engine, audio, midi}, window.scaleMenus(), fine,
              window.appFolder(), view),
      saveWav(window.workspace(), control, engine, chooser, saveView, window.appFolder()) {}

// The window is the QObject parent and deletes this view. Without a chooser the view makes and
// owns a QtFileChooser; one passed in is kept as a plain pointer, so it must outlive the view.
PlaybackView::PlaybackView(MainWindow& window, FileChooser* chooser)
    : QObject(&window), window_(window),
      ownChooser_(chooser == nullptr ? std::make_unique<QtFileChooser>() : nullptr),
      chooser_(chooser == nullptr ? ownChooser_.get() : chooser) {
    // The model needs only to move the volume bar: the bar's valueChanged handler in wireButtons()
    // stores the position and sets the gain.
    echoModel_ = std::make_unique<EchoDialog>(
        window.workspace().echo, volumePosition_,
        [this](int position) { window_.controls().scrVol->setValue(position); });
    // Made hidden at start-up; it keeps its controls between showings.
    echoDialog_ = new EchoParametersDialog(*echoModel_, &window);
    namePanel_ = new wavexport::view::WavNamePanel(kWavNamePanel, window.centralArea());
    wireButtons();
    wireMenus();
    wireLifecycle();
}

PlaybackView::~PlaybackView() = default;

// Gives null when the window has no action of that name.
QAction* PlaybackView::entry(const char* name) const {
    return window_.findChild<QAction*>(QString::fromLatin1(name));
}

template <typename Command> void PlaybackView::act(Command command) {
    if (!run_) {
        return;
    }
    commandRunning_ = true;
    command(run_->control);
    commandRunning_ = false;
    if (const auto& heard = window_.hooks().soundingSample) {
        heard(run_->control.stream().soundingSample());
    }
}

// The start point and the cursor on Stop, as the Options menu shows them now (the settings file
// may have checked them at start-up).
void PlaybackView::syncOptions() {
    // Uses run_ without a test, so callers make sure of it first, as act() and saveWav() do.
    PlayControl& control = run_->control;
    control.playFrom = entry(menu::kCursorStart)->isChecked() ? 1 : 0;
    control.stopCursor = entry(menu::kInitialPosition)->isChecked() ? 1 : 0;
}

void PlaybackView::wireButtons() {
    const workspace::view::Controls& c = window_.controls();
    for (int n = 0; n < 3; ++n) {
        PictureButton* button = c.picPl[static_cast<std::size_t>(n)];
        connect(button, &PictureButton::hovered, this, [this] { window_.hideToolTip(); });
        // Pressed while the mouse is down, then the picture of the button's state again.
        connect(button, &PictureButton::pressed, this,
                [this, n] { showPicture(n, kPressedPictures[n]); });
        connect(button, &PictureButton::released, this, [this, n] {
            bool paused = n == kPauseButton && run_ && run_->control.paused();
            showPicture(n, paused ? "resume.bmp" : kNormalPictures[n]);
        });
    }
    auto play = [this] {
        if (beforePlay_) {
            beforePlay_();
        }
        act([this](PlayControl& control) {
            syncOptions();
            control.Play();
        });
    };
    auto pause = [this] { act([](PlayControl& control) { control.Pause(); }); };
    auto stop = [this] { act([](PlayControl& control) { control.Stop(); }); };
    connect(c.picPl[0], &PictureButton::clicked, this, play);
    connect(c.picPl[1], &PictureButton::clicked, this, pause);
    connect(c.picPl[2], &PictureButton::clicked, this, stop);
    // F12 and Alt+P play only while the Play button is enabled, so a play never restarts
    // itself; Alt+U likewise only pauses a play.
    connect(&window_, &MainWindow::playKeyPressed, this, [this, play] {
        if (window_.controls().picPl[0]->isEnabled()) {
            play();
        }
    });
    connect(&window_, &MainWindow::pauseKeyPressed, this, [this, pause] {
        if (window_.controls().picPl[1]->isEnabled()) {
            pause();
        }
    });
    connect(&window_, &MainWindow::stopKeyPressed, this, stop);
    connect(c.streamTimer, &QTimer::timeout, this,
            [this] { act([](PlayControl& control) { control.streamTick(); }); });
    connect(c.segmentTimer, &QTimer::timeout, this,
            [this] { act([](PlayControl& control) { control.segmentTick(); }); });
    // Loop and Show Play Blk are read from their boxes when a play needs them.
    connect(c.chkHilite, &QCheckBox::clicked, this, [this] {
        if (window_.isVisible()) {
            window_.focusEditor();
        }
    });
    connect(c.scrVol, &QScrollBar::valueChanged, this, [this](int position) {
        volumePosition_ = position;
        if (run_) {
            run_->audio.setVolume(run_->volume.volumeDevice, deviceVolume(position));
        }
    });
    // A loaded or changed text can be played.
    auto playable = [this] {
        if (run_ && !commandRunning_ && !run_->control.musicPlaying() &&
            !window_.controls().streamTimer->isActive()) {
            run_->control.imgenable(kPlayButton);
        }
    };
    connect(&window_, &MainWindow::documentLoaded, this, playable);
    connect(c.txtComp, &QPlainTextEdit::textChanged, this, playable);
}

void PlaybackView::wireMenus() {
    auto on = [this](const char* name, auto handler) {
        if (QAction* action = entry(name)) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, handler);
        }
    };
    for (int item = 0; item < 4; ++item) {
        on(kInstrumentEntries[item],
           [this, item] { act([item](PlayControl& c) { c.chooseInstrument(item); }); });
    }
    if (auto* instruments = window_.findChild<QMenu*>(QString::fromLatin1(menu::kInstrument))) {
        connect(instruments, &QMenu::aboutToShow, this,
                [this] { act([](PlayControl& c) { c.instrumentMenuOpened(); }); });
    }
    for (int volume = 0; volume <= 9; ++volume) {
        QAction* action = window_.findChild<QAction*>(named(menu::kSruthiVolumePrefix, volume));
        if (action != nullptr) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, [this, volume] {
                act([volume](PlayControl& c) { c.chooseDroneVolume(volume); });
            });
        }
    }
    on(menu::kStartOfFile, [this] { act([](PlayControl& c) { c.choosePlayFrom(0); }); });
    on(menu::kCursorStart, [this] { act([](PlayControl& c) { c.choosePlayFrom(1); }); });
    on(menu::kInitialPosition, [this] { act([](PlayControl& c) { c.chooseStopCursor(1); }); });
    on(menu::kCurrentPosition, [this] { act([](PlayControl& c) { c.chooseStopCursor(0); }); });
    if (auto* stopMenu = window_.findChild<QMenu*>(QString::fromLatin1(menu::kStopPosition))) {
        connect(stopMenu, &QMenu::aboutToShow, this, [this] {
            bool enabled = window_.editor().selectionLength() == 0;
            entry(menu::kInitialPosition)->setEnabled(enabled);
            entry(menu::kCurrentPosition)->setEnabled(enabled);
        });
    }
    on(menu::kEcho, [this] { showEcho(); });
    on(menu::kFineAdjust, [this] { showFineAdjust(); });
    on(menu::kSaveWav, [this] { saveWav(); });
    window_.hooks().musicPlaying = [this] { return run_ && run_->control.musicPlaying(); };
    window_.hooks().fineAdjustCents = [this] {
        return fineDialog_.isNull() ? 0 : fineDialog_->cents();
    };
}

void PlaybackView::wireLifecycle() {
    workspace::view::Lifecycle& life = window_.lifecycle();
    // This step has to run first: the hooks for reading the volume, allocating buffers and
    // applying the volume use run_ without a test. Those for stopping and releasing do test it, so
    // shutting down also works when start() never ran.
    life.testDevices = [this] { start(); };
    life.readOutputVolume = [this] {
        std::uint32_t volume = 0;
        // Only whether the volume could be read is kept; the value itself is dropped.
        run_->volume.volumeControl = run_->audio.readVolume(run_->volume.volumeDevice, volume);
    };
    life.allocateBuffers = [this] {
        run_->allocation = AllocBuffers(window_.workspace().buffers);
        // The window gets 0 in place of 1 and any other result unchanged. The raw result stays in
        // allocation, because FreeBuffers() is given it at the end.
        return run_->allocation == 1 ? 0 : run_->allocation;
    };
    life.applyOutputVolume = [this](int position) {
        volumePosition_ = position;
        run_->audio.setVolume(run_->volume.volumeDevice, deviceVolume(position));
        // Reports what readOutputVolume found, so that hook has to run before this one. The gain
        // is set in either case.
        return run_->volume.volumeControl;
    };
    life.stopAudio = [this] {
        if (run_) {
            run_->control.stream().StopSound();
        }
    };
    // The volume is Melodra's own gain on its stream; the system's volume is never changed, so
    // nothing is given back at shutdown (restoreOutputVolume stays empty).
    life.releaseBuffers = [this] {
        if (run_) {
            FreeBuffers(window_.workspace().buffers, run_->allocation);
        }
    };
}

// The window is given a pointer into run_, so it must be plugged in again whenever run_ is
// replaced.
void PlaybackView::start() {
    run_ = std::make_unique<PlaybackRun>(window_, *this, *this, *chooser_);
    window_.plugPlayControls(&run_->control);
    run_->volume = ChooseVolumeDevice(run_->audio);
}

void PlaybackView::showFineAdjust() {
    if (!run_) {
        return;
    }
    if (fineDialog_.isNull()) {
        workspace::Workspace& w = window_.workspace();
        FineAdjust adjust(w.pitch, run_->fine, window_.messages(), window_.pointer(),
                          window_.appFolder(), w.folders.cacheFolder);
        auto trial = [this](bool flute, int pitch) {
            if (beforePlay_) {
                beforePlay_();
            }
            act([flute, pitch](PlayControl& c) {
                c.playTrial(flute ? 3 : 0, pitch, flute ? "sr1e2.wav" : "sr5.wav");
            });
        };
        auto done = [this](const std::string& caption) {
            entry(menu::kFineAdjust)->setText(QString::fromLatin1(caption.c_str()));
            window_.workspace().announce(workspace::Change::Scale);
        };
        fineDialog_ = new SruthiAdjustDialog(std::move(adjust), trial, done, &window_);
    }
    fineDialog_->show();
    fineDialog_->raise();
    fineDialog_->activateWindow();
}

void PlaybackView::showEcho() {
    echoDialog_->showFor();
    window_.workspace().announce(workspace::Change::Echo);
}

void PlaybackView::saveWav() {
    if (!run_) {
        return;
    }
    // Does by hand what act() does around a command, except that the window's music-playing state
    // is left alone.
    syncOptions();
    commandRunning_ = true;
    run_->saveWav.run();
    commandRunning_ = false;
}

void PlaybackView::showPicture(int button, const char* file) {
    QPixmap picture = workspace::view::loadPicture(window_.appFolder(), file);
    // When the file cannot be loaded, the button keeps the picture it has.
    if (!picture.isNull()) {
        window_.controls().picPl[static_cast<std::size_t>(button)]->setPixmap(picture);
    }
}

void PlaybackView::setButtonPicture(int button, const std::string& path) {
    const std::string& folder = window_.appFolder();
    // loadPicture() is given the folder separately, so a path that begins with it is cut: with
    // folder "/m/", "/m/pause.bmp" becomes "pause.bmp". Other paths stay whole.
    std::string file = path.substr(path.rfind(folder, 0) == 0 ? folder.size() : 0);
    QPixmap picture = workspace::view::loadPicture(folder, file.c_str());
    if (!picture.isNull()) {
        PictureButton* b = window_.controls().picPl[static_cast<std::size_t>(button)];
        b->setPixmap(picture);
        // The size is taken in logical pixels, so a picture with a device pixel ratio of 2 does
        // not make the button twice as large.
        b->resize(picture.deviceIndependentSize().toSize());
    }
}

// A button whose picture files are missing shows the built-in picture of its state.
void PlaybackView::setButtonEnabled(int button, bool enabled) {
    PictureButton* b = window_.controls().picPl[static_cast<std::size_t>(button)];
    b->setEnabled(enabled);
    // The file is loaded just to see whether it is there. If it is, the button's present picture
    // stays, since setButtonPicture() looks after it.
    if (workspace::view::loadPicture(window_.appFolder(), kNormalPictures[button]).isNull()) {
        b->setPixmap(workspace::view::builtInPicture(kBuiltIn[button], b->size(), enabled));
    }
}

void PlaybackView::setPlayLockedControlsEnabled(bool enabled) {
    if (enabled) {
        window_.enablectrls();
    } else {
        window_.disablectrls();
    }
}

void PlaybackView::focusEditor() {
    window_.focusEditor();
}

bool PlaybackView::loopChecked() const {
    return window_.controls().chkLoop->isChecked();
}

void PlaybackView::setLoopChecked(bool checked) {
    window_.controls().chkLoop->setChecked(checked);
}

bool PlaybackView::showPlayBlockChecked() const {
    return window_.controls().chkHilite->isChecked();
}

void PlaybackView::setShowPlayBlockChecked(bool checked) {
    window_.controls().chkHilite->setChecked(checked);
}

void PlaybackView::setDroneVolumeMenuEnabled(bool enabled) {
    if (auto* volumes = window_.findChild<QMenu*>(QString::fromLatin1(menu::kSruthiVolume))) {
        volumes->menuAction()->setEnabled(enabled);
    }
}

// Checks one entry and clears the rest; a number outside 0 to 9 clears them all.
void PlaybackView::checkDroneVolume(int srstr) {
    for (int v = 0; v <= 9; ++v) {
        if (QAction* a = window_.findChild<QAction*>(named(menu::kSruthiVolumePrefix, v))) {
            a->setChecked(v == srstr);
        }
    }
}

void PlaybackView::checkOnly(const std::initializer_list<const char*>& names, int checked) {
    int n = 0;
    for (const char* name : names) {
        if (QAction* a = entry(name)) {
            a->setChecked(n == checked);
        }
        // Counted even when an entry is missing, so that numbers and names stay matched: 1 with
        // the two play-from names checks the cursor entry.
        ++n;
    }
}

void PlaybackView::checkInstrument(int item) {
    checkOnly({menu::kFlute1, menu::kFlute2, menu::kVeena, menu::kVeena2}, item);
}

void PlaybackView::checkPlayFrom(int playFrom) {
    checkOnly({menu::kStartOfFile, menu::kCursorStart}, playFrom);
}

void PlaybackView::checkStopCursor(int stopCursor) {
    // The current position comes first because it is number 0 here, as in syncOptions().
    checkOnly({menu::kCurrentPosition, menu::kInitialPosition}, stopCursor);
}

void PlaybackView::refreshStatus() {
    window_.StatusCaption();
}

void PlaybackView::setStreamTimer(bool on) {
    QTimer* timer = window_.controls().streamTimer;
    on ? timer->start() : timer->stop();
}

void PlaybackView::setSegmentTimer(bool on) {
    QTimer* timer = window_.controls().segmentTimer;
    on ? timer->start() : timer->stop();
}

// Lets the window work while a command waits: up to 5 ms of events, then 1 ms of sleep so that a
// waiting loop does not take a whole processor. User commands and a request to close can arrive
// inside this call, so a loop around it should look at its state again afterwards.
void PlaybackView::runPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPendingEventsMs);
    QThread::msleep(1);
}

// True from either sign that the window is going away, so a waiting loop can give up.
bool PlaybackView::closing() const {
    return window_.exiting() || window_.unloading();
}

int PlaybackView::shapePlay(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) {
    const auto& shape = window_.hooks().shapePlay;
    return shape ? shape(data, thaalam) : 0;
}

bool PlaybackView::shapeRepeat(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) {
    const auto& shape = window_.hooks().shapeRepeat;
    return shape && shape(data, thaalam);
}

void PlaybackView::playShaped(thaalam::ThaalamSettings& thaalam) {
    if (const auto& shaped = window_.hooks().playShaped) {
        shaped(thaalam);
    }
}

bool PlaybackView::melodyMuted() const {
    const auto& muted = window_.hooks().melodyMuted;
    return muted && muted();
}

void PlaybackView::clearNoteCount() {
    window_.clearNoteCount();
}

void PlaybackView::showNamePanel(bool shown) {
    namePanel_->setVisible(shown);
    // Brought above its sibling widgets, which could otherwise cover it.
    namePanel_->raise();
}

std::uintptr_t PlaybackView::ownerHandle() const {
    return melodra::ownerHandle(&window_);
}

PlaybackView& attachPlayback(MainWindow& window, FileChooser* chooser) {
    return *new PlaybackView(window, chooser);
}

} // namespace melodra::playback::view
