#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/edittools/find.h"
#include "melodra/edittools/view/frmfind.h"
#include "melodra/gamakamhelp/viewer.h"
#include "melodra/workspace/view/plaintexteditor.h"

#include <QMainWindow>

class QKeySequence;
class QMenu;
class QPlainTextEdit;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::gamakamhelp::view {

// The gamakam viewer: the gamakam tips and quick-code pages, read-only, with copying into the
// notation editor. Created on first use, then only hidden and shown; when it becomes the active
// window it reads its page again if the page's file changed on disk.
class GamakamWindow : public QMainWindow {
    Q_OBJECT

  public:
    // editorWidget gets the focus back when the viewer closes. Find shares its search text
    // with the editor's Find; the viewer asks for it with the Find dialog unless given a prompt.
    GamakamWindow(Messages& messages, Editor& editor, QWidget* editorWidget,
                  edittools::FindSettings& findSettings,
                  edittools::FindPrompt* findPrompt = nullptr);

    // A Help menu entry: remembers the page and brings the viewer to the front.
    void showPage(int viewerMode);
    int viewerMode() const { return viewerMode_; }

    // The viewer has become the active window: the page is read again unless it is the one shown
    // and its file is unchanged.
    void reload();

    QPlainTextEdit* textBox() const { return text_; }
    // The viewer's selection with CR LF line ends, as single-byte text.
    std::string selectedText() const;
    void copyToClipboard();
    void copyToEditWindow();
    void find();
    void findNext();

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    // An entry of MENU under its object name NAME, whose shortcut KEY also runs COMMAND.
    void addEntry(QMenu* menu, const char* caption, const char* name, const QKeySequence& key,
                  void (GamakamWindow::*command)());
    void fitTextBox();
    void fitToScreenOnce();
    void leave();

    Messages& messages_;
    Editor& editor_;
    QWidget* editorWidget_;
    QPlainTextEdit* text_;
    workspace::view::PlainTextEditor page_; // the text box as CR LF text
    edittools::EditorSearchTarget searchTarget_{page_};
    edittools::Finder finder_; // keeps viewerFindNext
    edittools::view::DialogFindPrompt dialogPrompt_{this};
    edittools::FindPrompt& findPrompt_;
    int viewerMode_ = 0;
    std::optional<PageSource> shown_; // what the text box holds was read from this
    bool sized_ = false;
};

// Wires the Help menu's Tips and QuickCodes entries of the window to a viewer made on first
// use; its Find shares findSettings with the editor's.
void attachGamakamViewer(workspace::view::MainWindow& window,
                         edittools::FindSettings& findSettings);

} // namespace melodra::gamakamhelp::view
