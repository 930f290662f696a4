#include "mainwindow.h"

#include "melodra/common/numbers.h"
#include "melodra/workspace/commandline.h"
#include "melodra/workspace/statusline.h"
#include "melodra/workspace/windowrules.h"
#include "menunames.h"
#include "menutree.h"
#include "pictures.h"
#include "twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>

namespace melodra::workspace::view {

namespace {

constexpr const char* kHelpFile = "melodra7.html";

QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

Box boxOf(const QWidget* w) {
    QRect r = twipsRect(w);
    return {r.left(), r.top(), r.width(), r.height()};
}

void place(QWidget* w, const Box& b) {
    placeTwips(w, b.left, b.top, b.width, b.height);
}

void runHook(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

} // namespace

MainWindow::MainWindow(Messages* messages)
    : area_(new QWidget(this)), controls_(buildControls(area_)),
      ownMessages_(messages == nullptr ? std::make_unique<BoxMessages>(this) : nullptr),
      messages_(messages == nullptr ? ownMessages_.get() : messages), editor_(controls_.txtComp),
      tempoBox_(controls_.txtTempo), pointer_(this) {
    setObjectName(latin1("frmParse"));
    setWindowTitle(latin1("Melodra"));
    area_->setObjectName(latin1("centralArea"));
    area_->setAutoFillBackground(true);
    QPalette p = area_->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    area_->setPalette(p);
    area_->setMouseTracking(true);
    setCentralWidget(area_);
    buildMenuTree(menuBar());

    area_->installEventFilter(this);
    controls_.label7->installEventFilter(this);
    controls_.txtComp->viewport()->setMouseTracking(true);
    controls_.txtComp->viewport()->installEventFilter(this);
    wireMenus();
    wireKeys();
    wireControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::wireMenus() {
    for (int set = 0; set < 5; ++set) {
        QAction* lesson = findChild<QAction*>(latin1(menu::kLessonPrefix) + QString::number(set));
        connect(lesson, &QAction::triggered, this, [this, set] { showLessons(set); });
    }
    connect(findChild<QAction*>(latin1(menu::kMelodraHelp)), &QAction::triggered, this,
            &MainWindow::openHelp);
    connect(findChild<QAction*>(latin1(menu::kExit)), &QAction::triggered, this, [this] {
        exiting_ = true;
        close();
    });
}

void MainWindow::wireKeys() {
    struct Key {
        const char* name;
        QList<QKeySequence> keys;
        void (MainWindow::*signal)();
    } const keys[] = {
        {"keyPlay",
         {QKeySequence(Qt::Key_F12), QKeySequence(Qt::ALT | Qt::Key_P)},
         &MainWindow::playKeyPressed},
        {"keyPause", {QKeySequence(Qt::ALT | Qt::Key_U)}, &MainWindow::pauseKeyPressed},
        {"keyStop",
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_S)},
         &MainWindow::stopKeyPressed},
    };
    for (const Key& key : keys) {
        auto* action = new QAction(this);
        action->setObjectName(latin1(key.name));
        action->setShortcuts(key.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, key.signal);
    }
    auto* help = new QAction(this);
    help->setObjectName(latin1("keyHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    connect(help, &QAction::triggered, this, &MainWindow::openHelp);
}

void MainWindow::wireControls() {
    connect(controls_.cmdTone, &QPushButton::clicked, this,
            [this] { controls_.fraTone->setVisible(controls_.fraTone->isHidden()); });
    for (int tone = 0; tone < 3; ++tone) {
        connect(controls_.optTone[tone], &QRadioButton::clicked, this,
                [this, tone] { chooseVeenaTone(tone); });
    }
    for (PictureButton* image : {controls_.imgOpen, controls_.imgSave, controls_.imgNew}) {
        connect(image, &PictureButton::hovered, this, [this, image] { showToolTip(image); });
    }
}

void MainWindow::chooseVeenaTone(int tone) {
    const char* names[] = {"Normal", "Treble+", "Bass+"};
    controls_.lblTone->setText(latin1(names[tone]));
    controls_.lblTone->adjustSize();
    controls_.fraTone->hide();
}

void MainWindow::showToolTip(PictureButton* image) {
    if (toolTipSuppressed_) {
        toolTipSuppressed_ = false;
        hideToolTip();
        return;
    }
    const char* text = image == controls_.imgNew    ? " New File "
                       : image == controls_.imgOpen ? " Open File "
                                                    : " Save File ";
    QLabel* tip = controls_.lblToolTip;
    tip->setText(latin1(text));
    tip->adjustSize();
    tip->show();
}

void MainWindow::hideToolTip() {
    controls_.lblToolTip->hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        hideToolTip();
    } else if (watched == area_ && event->type() == QEvent::Resize) {
        applyResizeRule();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applyResizeRule() {
    Controls& c = controls_;
    ResizedLayout now{boxOf(c.txtComp),   boxOf(c.label3), boxOf(c.lblMelamStatus),
                      boxOf(c.lblStatus), boxOf(c.scrVol), boxOf(c.lblVol)};
    ResizedLayout next =
        resizeLayout(toTwips(area_->width()), toTwips(area_->height()), boxOf(c.label7), now);
    place(c.txtComp, next.editor);
    place(c.label3, next.statusHeading);
    place(c.lblMelamStatus, next.melamStatus);
    place(c.lblStatus, next.status);
    place(c.scrVol, next.volumeBar);
    place(c.lblVol, next.volumeLabel);
    emit areaResized();
}

void MainWindow::StatusCaption() {
    StatusValues values;
    QString caption = QString::fromLatin1(statusCaption(values));
    caption.replace(latin1("\r\n"), latin1("\n"));
    controls_.lblStatus->setText(caption);
    controls_.lblStatus->adjustSize();
    controls_.lblMelamStatus->setText(QString::fromLatin1(melamStatus(29)));
    applyResizeRule();
}

void MainWindow::showLessons(int set) {
    if (showLessons_) {
        showLessons_(set);
    }
}

void MainWindow::openHelp() {
    QString page = QString::fromStdString(appFolder_) + latin1(kHelpFile);
    if (QFileInfo::exists(page)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    }
}

void MainWindow::start(const StartOptions& options) {
    appFolder_ = options.appFolder;
    if (!appFolder_.empty() && appFolder_.back() != '/') {
        appFolder_ += '/';
    }
    QDir::setCurrent(QString::fromStdString(appFolder_));

    QScreen* screen = QGuiApplication::primaryScreen();
    QRect workArea = options.workArea.value_or(screen->availableGeometry());
    Size size = startWindowSize(workArea.x() + workArea.width(), workArea.y() + workArea.height());
    resize(size.width, size.height);

    if (!QFileInfo::exists(latin1("talsnd10.wav"))) {
        messages_->show("Talsound wav file not found. Auto thalam will not work");
    }
    show();
    showStartPictures();
    runHook(lifecycle_.testDevices);

    QSize screenSize = options.screenSize.value_or(screen->size());
    Point corner = centredWindow({screenSize.width(), screenSize.height()}, size);
    move(corner.left, corner.top);
    runHook(lifecycle_.readOutputVolume);

    if (lifecycle_.allocateBuffers) {
        int failure = lifecycle_.allocateBuffers();
        if (failure != 0) {
            messages_->show("Unable to allocate memory; Err " + signedText(failure), "MELODRA");
            return;
        }
    }

    bool volumeControl =
        lifecycle_.applyOutputVolume && lifecycle_.applyOutputVolume(controls_.scrVol->value());
    controls_.scrVol->setVisible(volumeControl);
    controls_.lblVol->setVisible(volumeControl);
    if (width() > screenSize.width()) {
        showMaximized();
    }

    switch (startMode(options.commandLine)) {
    case StartMode::Lessons:
        showLessons(0);
        break;
    case StartMode::OpenDialog:
    case StartMode::LoadFile:
    case StartMode::Normal:
        break;
    }
    StatusCaption();
    controls_.txtComp->setFocus();
}

void MainWindow::showStartPictures() {
    const char* normal[] = {"playG.bmp", "pause.bmp", "stopg.bmp"};
    const char* disabled[] = {"playdisg.bmp", "pausedis.bmp", "stopdisg.bmp"};
    const BuiltIn builtIn[] = {BuiltIn::Play, BuiltIn::Pause, BuiltIn::Stop};
    for (int n = 0; n < 3; ++n) {
        PictureButton* button = controls_.picPl[n];
        QPixmap picture;
        if (!loadPicture(appFolder_, normal[n]).isNull()) {
            picture = loadPicture(appFolder_, disabled[n]);
        }
        if (picture.isNull()) {
            picture = builtInPicture(builtIn[n], button->size(), false);
        }
        button->setPixmap(picture);
        button->resize(picture.deviceIndependentSize().toSize());
    }
    // The Pause button stands midway between the other two.
    QRect play = controls_.picPl[0]->geometry();
    QRect stop = controls_.picPl[2]->geometry();
    PictureButton* pause = controls_.picPl[1];
    pause->move((play.left() + play.width() + stop.left()) / 2 - pause->width() / 2, pause->y());

    struct Toolbar {
        PictureButton* image;
        const char* file;
        BuiltIn builtIn;
    } const toolbar[] = {{controls_.imgOpen, "open.bmp", BuiltIn::Open},
                         {controls_.imgNew, "new.bmp", BuiltIn::New},
                         {controls_.imgSave, "FSaved.bmp", BuiltIn::Save}};
    for (const Toolbar& t : toolbar) {
        QPixmap picture = loadPicture(appFolder_, t.file);
        t.image->setPixmap(picture.isNull() ? builtInPicture(t.builtIn, t.image->size(), true)
                                            : picture);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (musicPlaying_) {
        messages_->show("Stop the music before quitting the program using the top right 'X' ");
        event->ignore();
        return;
    }
    shutdown();
    event->accept();
}

void MainWindow::shutdown() {
    unloading_ = true;
    for (const std::function<void()>& step : {lifecycle_.stopAudio, lifecycle_.restoreOutputVolume,
                                              lifecycle_.releaseBuffers, lifecycle_.closeFiles}) {
        runHook(step);
    }
}

} // namespace melodra::workspace::view
