#pragma once

#include "editorwatcher.h"
#include "fontpanel.h"
#include "frmfind.h"
#include "helpopener.h"
#include "helpwindow.h"
#include "melodra/edittools/alternatives.h"
#include "melodra/edittools/find.h"
#include "systemclipboard.h"
#include "undoableeditor.h"

#include <QObject>
#include <memory>
#include <optional>

class QLineEdit;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::edittools::view {

// The editing tools in the main window: the Edit menu, Find, the typing buttons, the font
// panel, the alternatives menu, F1 at the current help topic and the editor's own events.
class EditTools : public QObject, private EditorHost {
    Q_OBJECT

  public:
    explicit EditTools(workspace::view::MainWindow& window,
                       HelpOpener::UrlOpener openUrl = HelpOpener::UrlOpener());

    // Shared with the gamakam viewer's Find.
    FindSettings& findSettings() { return findSettings_; }
    // The topic F1 opens where the focused control has none of its own; other parts of the
    // window choose theirs too.
    int helpTopic() const { return helpTopic_; }
    void setHelpTopic(int topic) override { helpTopic_ = topic; }
    // F1 with focus on w (a control, a dialog's control, an open menu): the topic of w or of the
    // panel, dialog or menu it is in; else the current help topic number.
    int helpTopicAt(const QObject* w) const;
    // The help window, made on first use; F1 and the Help menu open it.
    HelpWindow& helpWindow();
    FontPanel* fontPanel() const { return fontPanel_; }

  signals:
    // The text changed: Play may run again.
    void playEnableRequested();
    // The compiled blocks no longer match the text.
    void blocksOutOfDate();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool playEnabled() const override;
    void enablePlay() override { emit playEnableRequested(); }
    void play() override;
    void markBlocksOutOfDate() override { emit blocksOutOfDate(); }
    void setAlternativesButtonVisible(bool visible) override;
    void clearNoteCount() override;
    void hideMelamPanels() override;

    // The Edit, Options and alternatives entries.
    void wireMenuEntries();
    void wireTypingButtons();
    void wireAlternativesButton();
    void wireKeys();
    void wireHelp();
    static std::optional<int> menuTopicOf(const QAction* chosen);
    void openHelpAt(const QObject* focus);
    void wireTempoBox();
    void undo();

    workspace::view::MainWindow& window_;
    QPlainTextEdit* widget_;
    // Kept apart from the window: the program-wide filter still sees events while the window
    // is being destroyed, when it may no longer be asked for its controls.
    QLineEdit* tempo_;
    UndoableEditor editor_;
    FindSettings findSettings_;
    Finder finder_;
    DialogFindPrompt findPrompt_;
    EditorSearchTarget searchTarget_;
    RestoreCopy restoreCopy_;
    SystemClipboard clipboard_;
    HelpOpener helpOpener_;
    HelpWindow* helpWindow_ = nullptr;
    FontPanel* fontPanel_;
    int helpTopic_ = 0;
};

// Wires the editing tools into the main window; they live as long as the window.
EditTools& attachEditTools(workspace::view::MainWindow& window);

} // namespace melodra::edittools::view
