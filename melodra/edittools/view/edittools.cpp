#include "edittools.h"

#include "melodra/edittools/editcommands.h"
#include "melodra/edittools/helptopics.h"
#include "melodra/edittools/octave.h"
#include "melodra/edittools/typing.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/twips.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace melodra::edittools::view {

namespace menu = workspace::view::menu;

namespace {

// Where the font panel opens, in twips: over the editor, below the button rows.
constexpr int kFontPanelLeft = 600;
constexpr int kFontPanelTop = 1200;

} // namespace

EditTools::EditTools(workspace::view::MainWindow& window, HelpOpener::UrlOpener openUrl)
    : QObject(&window), window_(window), widget_(window.controls().txtComp),
      tempo_(window.controls().txtTempo), editor_(window.editor(), widget_),
      finder_(findSettings_, "MELODRA"), findPrompt_(&window),
      searchTarget_(editor_), restoreCopy_{window.workspace().document.restoreText},
      helpOpener_(openUrl ? std::move(openUrl) : HelpOpener::UrlOpener(&QDesktopServices::openUrl)),
      fontPanel_(new FontPanel(window.centralArea(), widget_)) {
    setObjectName(QStringLiteral("editTools"));
    new EditorWatcher(widget_, editor_, *this);
    fontPanel_->adjustSize();
    workspace::view::moveTwips(fontPanel_, kFontPanelLeft, kFontPanelTop);
    wireMenuEntries();
    wireTypingButtons();
    wireAlternativesButton();
    wireKeys();
    wireHelp();
    wireTempoBox();
}

// Pairs action names with commands. The commands outlive this method: connect stores a copy, and
// the captured references stand for editor_ and the window's message object, not for the local
// names. Each name must belong to an action in the window, since the lookup result is used
// directly.
void EditTools::wireMenuEntries() {
    Editor& editor = editor_;
    Messages& messages = window_.messages();
    struct Entry {
        const char* name;
        std::function<void()> command;
    } const entries[] = {
        {menu::kUndo, [this] { undo(); }},
        {menu::kCopy, [this, &editor] { CopySelection(editor, clipboard_); }},
        {menu::kCopyAll, [this, &editor] { CopyAll(editor, clipboard_); }},
        {menu::kCut, [this, &editor] { CutSelection(editor, clipboard_); }},
        {menu::kPaste, [this, &editor] { PasteClipboard(editor, clipboard_); }},
        {menu::kDelete, [&editor] { DeleteSelection(editor); }},
        {menu::kOctaveHigher, [&editor, &messages] { ConvertOctaveHigher(editor, messages); }},
        {menu::kOctaveLower, [&editor, &messages] { ConvertOctaveLower(editor, messages); }},
        {menu::kSelectLine, [&editor] { SelectLine(editor); }},
        {menu::kFind, [this, &messages] { finder_.find(searchTarget_, findPrompt_, messages); }},
        {menu::kFindAgain,
         [this, &messages] { finder_.findAgain(searchTarget_, findPrompt_, messages); }},
        {menu::kFont, [this] { fontPanel_->open(); }},
        {menu::kExchange,
         [this, &editor, &messages] { ExchangeAlternatives(editor, messages, restoreCopy_); }},
        {menu::kRemoveSecond, [&editor, &messages] { RemoveSecond(editor, messages); }},
        {menu::kShowAlternatives,
         [this, &editor, &messages] { AlterShow(editor, messages, restoreCopy_); }},
        {menu::kRestore,
         [this, &editor, &messages] { AltRestore(editor, messages, restoreCopy_); }},
    };
    for (const Entry& entry : entries) {
        auto* action = window_.findChild<QAction*>(QString::fromLatin1(entry.name));
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, entry.command);
    }
}

void EditTools::wireTypingButtons() {
    const workspace::view::Controls& c = window_.controls();
    Editor& editor = editor_;
    // Clicking a button can take the focus, so each typing command is wrapped to give it back to
    // the editor and the user can go on typing.
    auto typed = [this](std::function<void()> typing) {
        return [this, typing = std::move(typing)] {
            typing();
            widget_->setFocus();
        };
    };
    // Caption k belongs to button k + kFirstSwaraButton, so buttons before that index get no
    // typing command here; at() throws if the window has too few.
    for (std::size_t k = 0; k < kSwaraCaptions.size(); ++k) {
        std::string_view caption = kSwaraCaptions[k];
        connect(c.cmdSwar.at(k + kFirstSwaraButton), &QPushButton::clicked, this,
                typed([this, &editor, caption] { TypeSwara(editor, *this, caption); }));
    }
    for (std::size_t k = 0; k < kSymbolCaptions.size(); ++k) {
        std::string_view caption = kSymbolCaptions[k];
        connect(c.cmdSymb.at(k), &QPushButton::clicked, this,
                typed([this, &editor, caption] { TypeSymbol(editor, *this, caption); }));
    }
    for (int k = 0; k < static_cast<int>(kDurationMarks.size()); ++k) {
        connect(c.imgDur.at(static_cast<std::size_t>(k)), &workspace::view::PictureButton::clicked,
                this, typed([&editor, k] { TypeDuration(editor, k); }));
    }
}

void EditTools::wireAlternativesButton() {
    // The menu is not on the menu bar: the button pops it up.
    QPushButton* button = window_.controls().cmdAlternatives;
    auto* alternatives = window_.findChild<QMenu*>(QString::fromLatin1(menu::kAlternatives));
    // popup wants screen coordinates: the point (0, height) is the button's lower left corner, so
    // the menu opens right under it.
    connect(button, &QPushButton::clicked, this, [button, alternatives] {
        alternatives->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

void EditTools::wireKeys() {
    QAction* redo = window_.findChild<QAction*>(QString::fromLatin1(menu::kRedo));
    redo->setEnabled(true);
    connect(redo, &QAction::triggered, this, [this] {
        widget_->setFocus();
        widget_->redo();
    });
}

void EditTools::wireHelp() {
    // F1 opens the help window at the focused control's topic instead of at the page's top.
    auto* help = window_.findChild<QAction*>(QStringLiteral("keyHelp"));
    help->setEnabled(true);
    connect(help, &QAction::triggered, this, [this] { openHelpAt(QApplication::focusWidget()); });
    QAction* contents = window_.findChild<QAction*>(QString::fromLatin1(menu::kMelodraHelp));
    contents->setEnabled(true);
    connect(contents, &QAction::triggered, this,
            [this] { helpWindow().showTopic(window_.appFolder(), 0); });
    // The window's F1 is not seen in dialogs, other windows and open menus: they are watched
    // here.
    qApp->installEventFilter(this);
    // A control, panel or dialog with a topic of its own makes it the current one, which F1
    // in the editor then opens.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now->window() != helpWindow_) {
            helpTopic_ = helpTopicAt(now);
        }
    });
    // Through the menu bar, so that menus the practice parts add later are heard too.
    connect(window_.menuBar(), &QMenuBar::triggered, this, [this](QAction* chosen) {
        if (std::optional<int> topic = menuTopicOf(chosen)) {
            helpTopic_ = *topic;
        }
    });
}

std::optional<int> EditTools::menuTopicOf(const QAction* chosen) {
    // The section of the entry or of its innermost menu that has one, if the entry lies under a
    // menu whose choices the editor's F1 then explains.
    std::optional<int> topic = helpTopicOf(chosen->objectName().toStdString());
    for (const QAction* a = chosen; a != nullptr;) {
        const QMenu* in = nullptr;
        for (QObject* o : a->associatedObjects()) {
            in = in != nullptr ? in : qobject_cast<const QMenu*>(o);
        }
        if (in == nullptr) {
            return std::nullopt;
        }
        std::string name = in->objectName().toStdString();
        topic = topic ? topic : helpTopicOf(name);
        if (choiceSetsTopic(name)) {
            return topic;
        }
        a = in->menuAction();
    }
    return std::nullopt;
}

int EditTools::helpTopicAt(const QObject* w) const {
    for (; w != nullptr; w = w->parent()) {
        if (std::optional<int> topic = helpTopicOf(w->objectName().toStdString())) {
            return *topic;
        }
    }
    return helpTopic_;
}

HelpWindow& EditTools::helpWindow() {
    if (helpWindow_ == nullptr) {
        helpWindow_ = new HelpWindow(&window_, window_.messages(), helpOpener_);
    }
    return *helpWindow_;
}

void EditTools::openHelpAt(const QObject* focus) {
    helpWindow().showTopic(window_.appFolder(), helpTopicAt(focus));
}

void EditTools::wireTempoBox() {
    connect(tempo_, &QLineEdit::textChanged, this, [this] { helpTopic_ = kTempoHelpTopic; });
    tempo_->installEventFilter(this);
}

bool EditTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tempo_) {
        // The whole program's keys: F1 wherever the main window's own F1 does not reach.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
            watched->isWidgetType()) {
            QWidget* popup = QApplication::activePopupWidget();
            openHelpAt(popup != nullptr ? popup : QApplication::focusWidget());
            return true;
        }
        return false;
    }
    // The tempo box, on the release, since the press places the cursor.
    if (event->type() == QEvent::MouseButtonRelease) {
        tempo_->selectAll();
        helpTopic_ = kTempoHelpTopic;
    }
    return QObject::eventFilter(watched, event);
}

// The focus moves first, so the editor has it even when there is nothing to undo and just the
// message is shown.
void EditTools::undo() {
    widget_->setFocus();
    if (!widget_->document()->isUndoAvailable()) {
        window_.messages().show("Use CTRL Z for undoing short changes");
        return;
    }
    widget_->undo();
}

bool EditTools::playEnabled() const {
    return window_.controls().picPl[0]->isEnabled();
}

void EditTools::play() {
    emit window_.playKeyPressed();
}

void EditTools::setAlternativesButtonVisible(bool visible) {
    window_.controls().cmdAlternatives->setVisible(visible);
}

void EditTools::clearNoteCount() {
    window_.clearNoteCount();
}

void EditTools::hideMelamPanels() {
    for (const char* name : {"fraSelect", "lstMelam", "lstRNames"}) {
        if (auto* panel = window_.findChild<QWidget*>(QString::fromLatin1(name))) {
            panel->hide();
        }
    }
}

// The window is the parent and deletes the tools, so the caller must not delete the returned
// object.
EditTools& attachEditTools(workspace::view::MainWindow& window) {
    return *new EditTools(window);
}

} // namespace melodra::edittools::view
