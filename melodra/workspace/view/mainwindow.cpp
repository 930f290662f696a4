#include "mainwindow.h"

#include "filedialog/view/qtfilechooser.h"
#include "focusframe.h"
#include "melodra/common/notecount.h"
#include "melodra/common/numbers.h"
#include "melodra/edittools/brackets.h"
#include "melodra/workspace/statusline.h"
#include "melodra/workspace/windowrules.h"
#include "menunames.h"
#include "menutree.h"
#include "names.h"
#include "pictures.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>

namespace melodra::workspace::view {

namespace {

// The widget's position and size in twips, the unit the resize rule calculates in; place() is the
// way back.
Box boxOf(const QWidget* w) {
    QRect r = twipsRect(w);
    return {r.left(), r.top(), r.width(), r.height()};
}

void place(QWidget* w, const Box& b) {
    placeTwips(w, b.left, b.top, b.width, b.height);
}

} // namespace

MainWindow::MainWindow(Messages* messages, FileChooser* chooser)
    : area_(new QWidget(this)), controls_(buildControls(area_)),
      ownMessages_(messages == nullptr ? std::make_unique<BoxMessages>(this, "Melodra") : nullptr),
      messages_(messages == nullptr ? ownMessages_.get() : messages), editor_(controls_.txtComp),
      tempoBox_(controls_.txtTempo), pointer_(this),
      ownChooser_(chooser == nullptr ? std::make_unique<QtFileChooser>() : nullptr),
      chooser_(chooser == nullptr ? ownChooser_.get() : chooser), documentView_(*this),
      melamLabels_(controls_.lblMelamStatus),
      playControls_([this](int instru) { scaleMenus_->applySruthiRatio(instru); }),
      scaleMenuView_(*this) {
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

    WorkspaceServices services{*messages_,       editor_,
                               tempoBox_,        pointer_,
                               variantControls_, melamLabels_,
                               playControls_,    documentView_,
                               documentView_,    [] { QCoreApplication::processEvents(); }};
    workspace_ = std::make_unique<Workspace>(services);
    workspace_->addObserver(*this);
    scaleMenus_ = std::make_unique<scale::ScaleMenus>(workspace_->pitch, scaleMenuView_);
    documents_ = std::make_unique<DocumentCommands>(
        DocumentParts{editor_, tempoBox_, *messages_, variantControls_, melamLabels_, documentView_,
                      documentView_, workspace_->melam, workspace_->thaalam, workspace_->document},
        workspace_->notationFile, *chooser_, documentView_, appFolder_,
        workspace_->folders.dialogFolder);

    area_->installEventFilter(this);
    // Whatever the style shows of the focus is faint on the dark blue.
    showFocusFrames(this);
    controls_.enterLabel->installEventFilter(this);
    controls_.lblMelamStatus->installEventFilter(this);
    controls_.txtComp->installEventFilter(this);
    controls_.txtComp->viewport()->setMouseTracking(true);
    controls_.txtComp->viewport()->installEventFilter(this);
    wireMenus();
    wireKeys();
    wireControls();
}

MainWindow::~MainWindow() {
    workspace_->removeObserver(*this);
}

void MainWindow::workspaceChanged(Change change) {
    if (change != Change::Play) {
        StatusCaption();
    }
}

// Searches all descendants and gives null for an unknown name. A submenu's name finds the action
// that opens it, since submenu() names both.
QAction* MainWindow::entry(const QString& name) const {
    return findChild<QAction*>(name);
}

QAction* MainWindow::entry(const char* name) const {
    return entry(latin1(name));
}

// The name has to exist: there is no null check, unlike in check().
bool MainWindow::isChecked(const char* name) const {
    return entry(name)->isChecked();
}

// An unknown name is ignored. setChecked() emits toggled but not triggered, so the handlers
// connected in wireMenus() do not run.
void MainWindow::check(const QString& name) {
    if (QAction* a = entry(name)) {
        a->setChecked(true);
    }
}

void MainWindow::wireMenus() {
    auto on = [this](const char* name, auto handler) {
        connect(entry(name), &QAction::triggered, this, handler);
    };
    on(menu::kNew, [this] { documents_->New(); });
    on(menu::kOpen, [this] { documents_->Open(); });
    on(menu::kSave, [this] { documents_->Save(); });
    on(menu::kSaveAs, [this] { documents_->SaveAs(); });
    for (int n = 0; n < RecentFiles::kCapacity; ++n) {
        connect(entry(numbered(menu::kRecentPrefix, n)), &QAction::triggered, this,
                [this, n] { documents_->openRecent(n); });
    }
    on(menu::kExit, [this] {
        Lifecycle::run(lifecycle_.closeFiles);
        exiting_ = true;
        close();
    });
    for (int set = 0; set < 5; ++set) {
        connect(entry(numbered(menu::kLessonPrefix, set)), &QAction::triggered, this,
                [this, set] { showLessons(set); });
    }
    for (int item = 0; item < scale::kSruthiCount; ++item) {
        connect(entry(numbered(menu::kSruthiItemPrefix, item)), &QAction::triggered, this,
                [this, item] { scaleMenus_->chooseSruthiItem(item, workspace_->instru); });
    }
    on(menu::kNaturalScale, [this] { scaleMenus_->chooseNaturalScale(); });
    on(menu::kTemperedScale, [this] { scaleMenus_->chooseTemperedScale(); });
    // A play without its drone file disables the drone volumes; opening this menu gives them
    // back.
    connect(findChild<QMenu*>(latin1(menu::kInstrument)), &QMenu::aboutToShow, this,
            [this] { entry(menu::kSruthiVolume)->setEnabled(true); });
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
    // The help window's subsystem wires F1.
    auto* help = new QAction(this);
    help->setObjectName(latin1("keyHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setEnabled(false);
    addAction(help);
}

void MainWindow::wireControls() {
    // The keys go into the choices as they show, and back to the button as they hide.
    connect(controls_.cmdTone, &QPushButton::clicked, this, [this] {
        controls_.fraTone->setVisible(controls_.fraTone->isHidden());
        if (controls_.fraTone->isVisible()) {
            controls_.optTone[static_cast<std::size_t>(std::clamp(workspace_->veenaTone, 0, 2))]
                ->setFocus();
        }
    });
    for (int tone = 0; tone < 3; ++tone) {
        connect(controls_.optTone[tone], &QRadioButton::clicked, this,
                [this, tone] { chooseVeenaTone(tone); });
    }
    struct Toolbar {
        PictureButton* image;
        std::function<void()> command;
    } const toolbar[] = {{controls_.imgNew, [this] { documents_->New(); }},
                         {controls_.imgOpen, [this] { documents_->Open(); }},
                         {controls_.imgSave, [this] { documents_->Save(); }}};
    for (const Toolbar& t : toolbar) {
        PictureButton* image = t.image;
        connect(image, &PictureButton::hovered, this, [this, image] { showToolTip(image); });
        connect(image, &PictureButton::clicked, this, [this, command = t.command] {
            hideToolTip();
            toolTipSuppressed_ = true;
            command();
        });
    }
    connect(controls_.txtTempo, &QLineEdit::textChanged, this, &MainWindow::tempoChanged);
    connect(controls_.txtTempo, &QLineEdit::returnPressed, this, &MainWindow::focusEditor);
    connect(controls_.txtComp, &QPlainTextEdit::textChanged, this, &MainWindow::editorChanged);
    connect(controls_.cmdAksh, &QPushButton::clicked, this, &MainWindow::countNotes);
}

void MainWindow::tempoChanged() {
    std::optional<std::string> held = heldTempo(tempoBox_.text());
    if (held) {
        tempoBox_.setText(*held); // runs this handler once more, with the held value
        return;
    }
    workspace_->setTempo(static_cast<double>(tempoBox_.tempo()));
    workspace_->document.docModified = true;
    showSavedState(false);
}

// textChanged is emitted for text set by code as well as for typing, so loading a text also marks
// the document as modified unless signals are blocked or the flag is reset afterwards.
void MainWindow::editorChanged() {
    workspace_->document.docModified = true;
    showSavedState(false);
}

// The note-count button: the count of the selection, or of the whole text, then the bracket
// check.
void MainWindow::countNotes() {
    std::string text = editor_.selectedText();
    if (text.empty()) {
        text = editor_.text();
    }
    // With an empty editor the old count stays on the label and no brackets are checked, but the
    // focus still returns to the editor.
    if (!text.empty()) {
        float count = GetAksh(text, tempoBox_.tempo()).count;
        controls_.lblAksh->setText(QString::fromStdString(signedText(count)));
        // Gets the editor rather than the text above, so it is not handed the selection that was
        // counted.
        edittools::CheckBrackets(editor_, *messages_);
    }
    focusEditor();
}

// The picture file in the program folder wins; if it cannot be loaded, a built-in picture of the
// button's size takes its place.
void MainWindow::showSavedState(bool saved) {
    PictureButton* image = controls_.imgSave;
    QPixmap picture = loadPicture(appFolder_, saved ? "FSaved.bmp" : "FSave.bmp");
    image->setPixmap(picture.isNull() ? builtInPicture(BuiltIn::Save, image->size(), saved)
                                      : picture);
}

// The array is in the order of the type numbers, which is the reverse of the menu's order. Type 2
// marks Auto and clears the other two; a number outside 0 to 2 clears all three.
void MainWindow::checkThaalamType(int type) {
    const char* entries[] = {menu::kNoThaalam, menu::kManualThaalam, menu::kAutoThaalam};
    for (int t = 0; t < 3; ++t) {
        entry(entries[t])->setChecked(t == type);
    }
}

void MainWindow::focusEditor() {
    controls_.txtComp->setFocus();
}

void MainWindow::clearNoteCount() {
    controls_.lblAksh->clear();
}

void MainWindow::chooseVeenaTone(int tone) {
    workspace_->setVeenaTone(tone);
    const char* names[] = {"Normal", "Treble+", "Bass+"};
    controls_.lblTone->setText(latin1(names[tone]));
    controls_.lblTone->adjustSize();
    bool keysInPanel = controls_.fraTone->isAncestorOf(QApplication::focusWidget());
    controls_.fraTone->hide();
    // After the arrow keys have moved the focus onto the choice they checked.
    if (keysInPanel) {
        QTimer::singleShot(0, controls_.cmdTone, [this] { controls_.cmdTone->setFocus(); });
    }
}

void MainWindow::showToolTip(PictureButton* image) {
    // Tested first, so that one hover uses up the flag whichever picture it is over.
    if (toolTipSuppressed_) {
        toolTipSuppressed_ = false;
        hideToolTip();
        return;
    }
    // An unchanged document has nothing to save, so the Save picture gives no tip then.
    if (image == controls_.imgSave && !workspace_->document.docModified) {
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

// No event is swallowed: each one goes on to the base class. Mouse moves count from any watched
// object, the other events only from the widget named.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        hideToolTip();
    } else if (watched == controls_.txtComp && event->type() == QEvent::KeyPress) {
        clearNoteCount();
    } else if (watched == controls_.lblMelamStatus && event->type() == QEvent::MouseButtonPress) {
        emit melamStatusClicked();
    } else if (watched == area_ && event->type() == QEvent::Resize) {
        // Qt has already given the area its new size when this event arrives, so the rule reads
        // the new width and height.
        applyResizeRule();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applyResizeRule() {
    Controls& c = controls_;
    ResizedLayout now{boxOf(c.txtComp),   boxOf(c.statusHeading), boxOf(c.lblMelamStatus),
                      boxOf(c.lblStatus), boxOf(c.scrVol),        boxOf(c.lblVol)};
    ResizedLayout next = resizeLayout(toTwips(area_->width()), toTwips(area_->height()),
                                      boxOf(c.enterLabel), now, belowEditor_);
    place(c.txtComp, next.editor);
    place(c.statusHeading, next.statusHeading);
    place(c.lblMelamStatus, next.melamStatus);
    place(c.lblStatus, next.status);
    place(c.scrVol, next.volumeBar);
    place(c.lblVol, next.volumeLabel);
    emit areaResized();
}

void MainWindow::reserveBelowEditor(int twips) {
    belowEditor_ = std::max(twips, 0);
    applyResizeRule();
}

void MainWindow::StatusCaption() {
    const Workspace& w = *workspace_;
    StatusValues values{w.pitch.srIdx,
                        w.srstr,
                        w.instru,
                        w.thaalam.thaalamType,
                        w.echo.echoCount,
                        isChecked(menu::kCursorStart),
                        isChecked(menu::kInitialPosition),
                        w.pitch.eqTemp};
    QString caption = QString::fromLatin1(statusCaption(values));
    // The label needs only the line feed to break a line.
    caption.replace(latin1("\r\n"), latin1("\n"));
    controls_.lblStatus->setText(caption);
    // Has to come before applyResizeRule(), which takes the status label's current box as its
    // input.
    controls_.lblStatus->adjustSize();
    controls_.lblMelamStatus->setText(QString::fromLatin1(melamStatus(w.melam.number)));
    applyResizeRule();
}

// Disables the actions that open the menus and leaves each entry's own state alone. Options,
// Alternatives and Help are not in the list and stay as they are.
void MainWindow::enableControls(bool enabled) {
    controls_.txtTempo->setEnabled(enabled);
    for (const char* name : {menu::kFile, menu::kLessons, menu::kEdit, menu::kSruthi,
                             menu::kInstrument, menu::kThaalam, menu::kSelectMelam}) {
        entry(name)->setEnabled(enabled);
    }
}

void MainWindow::showLessons(int set) {
    // Calling an empty std::function would throw.
    if (showLessons_) {
        showLessons_(set);
    }
}

} // namespace melodra::workspace::view
