#include "gamakamwindow.h"

#include "melodra/gamakamhelp/viewer.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <memory>

namespace melodra::gamakamhelp::view {

namespace {

using workspace::view::placeTwips;
using workspace::view::toPixels;
using workspace::view::toTwips;
using workspace::view::twipsRect;

// Twips the text box leaves free inside the window.
constexpr int kTextBoxHeightMargin = 30;
constexpr int kTextBoxWidthMargin = 105;
// The window stops this far above the bottom of the screen.
constexpr int kBottomMargin = 1000;

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

} // namespace

// The text box is created without a parent because page_ needs it before the central widget
// exists; the body then gives it to that widget, which owns it from there on. The messages, editor
// and find settings are held by reference and must outlive the window.
GamakamWindow::GamakamWindow(Messages& messages, Editor& editor, QWidget* editorWidget,
                             edittools::FindSettings& findSettings,
                             edittools::FindPrompt* findPrompt)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      messages_(messages), editor_(editor), editorWidget_(editorWidget), text_(new QPlainTextEdit),
      page_(text_), finder_(findSettings, std::nullopt),
      findPrompt_(findPrompt != nullptr ? *findPrompt : dialogPrompt_) {
    setObjectName(QStringLiteral("frmGamak"));
    auto* area = new QWidget(this);
    setCentralWidget(area);
    text_->setParent(area);
    text_->setObjectName(QStringLiteral("txtGamak"));
    text_->setReadOnly(true);
    // setReadOnly puts in interaction flags of its own, so these come after it; otherwise
    // selecting with the keyboard would be lost.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    font.setBold(true);
    text_->setFont(font);
    text_->setStyleSheet(
        QStringLiteral("QPlainTextEdit#txtGamak { background: #e4e4e4; color: #101010; }"));
    buildMenus();
    resize(toPixels(9600), toPixels(7200));
}

void GamakamWindow::buildMenus() {
    QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuGamakExit"));
    // Hiding the window sends no close event, so the focus has to be handed back here as well as
    // in closeEvent.
    connect(exit, &QAction::triggered, this, [this] {
        hide();
        leave();
    });

    QMenu* copy = menuBar()->addMenu(QStringLiteral("&Copy"));
    addEntry(copy, "To &ClipBoard (for pasting)", "mnuGamakClipboard", Qt::CTRL | Qt::Key_C,
             &GamakamWindow::copyToClipboard);
    addEntry(copy, "To &Edit Window(at cursor positon)", "mnuGamakEditWindow", Qt::CTRL | Qt::Key_E,
             &GamakamWindow::copyToEditWindow);

    QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
    addEntry(search, "&Find", "mnuGamakFind", Qt::CTRL | Qt::Key_F, &GamakamWindow::find);
    addEntry(search, "Find &Next", "mnuGamakFindNext", Qt::Key_F3, &GamakamWindow::findNext);
}

void GamakamWindow::addEntry(QMenu* menu, const char* caption, const char* name,
                             const QKeySequence& key, void (GamakamWindow::*command)()) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, command);
}

void GamakamWindow::showPage(int viewerMode) {
    viewerMode_ = viewerMode;
    if (!sized_) {
        show();
        fitToScreenOnce();
    }
    show();
    raise();
    activateWindow();
    // A window activated without a focus widget tabs into the text box, which drops its
    // selection.
    text_->setFocus();
    // Under a window manager the activation reloads the page; without one (offscreen) the
    // window may already count as active.
    if (isActiveWindow()) {
        reload();
    }
}

void GamakamWindow::reload() {
    std::optional<PageSource> source = pageSource(viewerMode_);
    if (source && source == shown_) {
        return;
    }
    ViewerPage page = loadViewerPage(viewerMode_, messages_);
    if (!page.caption.empty()) {
        setWindowTitle(latin1(page.caption));
    }
    if (page.text) {
        page_.setText(*page.text);
        shown_ = source;
    }
}

// Both offsets count CR LF as two characters, so they are applied to page_.text() and not to the
// widget's own text, where a line end is one. After a first line "ab", the second line starts at 4
// here but at 3 in the widget.
std::string GamakamWindow::selectedText() const {
    return page_.text().substr(static_cast<size_t>(page_.selectionStart()),
                               static_cast<size_t>(page_.selectionLength()));
}

void GamakamWindow::copyToClipboard() {
    if (text_->textCursor().hasSelection()) {
        QApplication::clipboard()->setText(latin1(selectedText()));
    }
}

void GamakamWindow::copyToEditWindow() {
    // The namespace is spelled out to reach the free function, which this method's own name would
    // hide. It ignores an empty selection, so no check is needed first.
    gamakamhelp::copyToEditWindow(selectedText(), editor_);
}

void GamakamWindow::find() {
    finder_.find(searchTarget_, findPrompt_, messages_);
}

void GamakamWindow::findNext() {
    finder_.findAgain(searchTarget_, findPrompt_, messages_);
}

void GamakamWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The same event arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        reload();
    }
}

// First showing: the top stays, the bottom comes to 1000 twips above the screen's bottom.
void GamakamWindow::fitToScreenOnce() {
    // Set before the early return, so the fitting is tried once only and a height the user chooses
    // later is kept.
    sized_ = true;
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The rule is for the outer window; its frame and title bar take the difference.
    QRect frame = frameGeometry();
    int decorations = frame.height() - height();
    // For example, at 15 twips to the pixel, a 1080-pixel screen and a frame top at 100 give 16200
    // - 1000 - 1500 = 13700 twips, or about 913 pixels for the outer window; 30 pixels of
    // decorations would leave 883 for resize.
    int outer = toTwips(screen->geometry().height()) - kBottomMargin - toTwips(frame.top());
    if (outer > 0) {
        resize(width(), toPixels(outer) - decorations);
    }
    // Called directly because the resize may have been skipped or may not have changed the size,
    // and then no resize event would place the text box.
    fitTextBox();
}

// No layout manages the text box, so it is placed by hand. Its width comes from the window but its
// height from the central widget, which leaves out the menu bar. A very small window gives 0, not
// a negative size.
void GamakamWindow::fitTextBox() {
    QRect inner = twipsRect(centralWidget());
    int w = twipsRect(this).width() - kTextBoxWidthMargin;
    placeTwips(text_, 0, 0, std::max(w, 0), std::max(inner.height() - kTextBoxHeightMargin, 0));
}

void GamakamWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitTextBox();
}

void GamakamWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    leave();
}

void GamakamWindow::leave() {
    if (editorWidget_ != nullptr) {
        editorWidget_->activateWindow();
        editorWidget_->setFocus();
    }
}

void attachGamakamViewer(workspace::view::MainWindow& window,
                         edittools::FindSettings& findSettings) {
    namespace menu = workspace::view::menu;
    // Made on first use, then kept (hidden when closed) as a child of the main window.
    auto viewer = std::make_shared<GamakamWindow*>(nullptr);
    // The entry must already exist in the window under this name. All the connections share one
    // viewer pointer, so whichever entry is picked first creates the window and the others reuse
    // it.
    auto wire = [&window, &findSettings, viewer](const QString& name, int mode) {
        QAction* entry = window.findChild<QAction*>(name);
        entry->setEnabled(true);
        QObject::connect(
            entry, &QAction::triggered, &window, [&window, &findSettings, viewer, mode] {
                // The window flags are passed again with the parent because setParent alone would
                // clear them and embed the viewer in the main window.
                if (*viewer == nullptr) {
                    *viewer = new GamakamWindow(window.messages(), window.editor(),
                                                window.controls().txtComp, findSettings);
                    (*viewer)->setParent(&window, (*viewer)->windowFlags());
                }
                (*viewer)->showPage(mode);
            });
    };
    wire(QString::fromLatin1(menu::kTips), kTipsMode);
    wire(QString::fromLatin1(menu::kQuickGeneral), kGeneralMode);
    for (int page = 1; page <= 10; ++page) {
        wire(QString::fromLatin1(menu::kQuickCodePrefix) + QString::number(page), page);
    }
}

} // namespace melodra::gamakamhelp::view
