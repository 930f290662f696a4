#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/workspace/view/plaintexteditor.h"

#include <QMainWindow>

class QPlainTextEdit;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::gamakamhelp::view {

// frmGamak: the gamakam tips and quick-code pages, read-only, with copying into the notation
// editor. Created on first use, then only hidden and shown; it reloads its page whenever it
// becomes the active window.
class GamakamWindow : public QMainWindow {
    Q_OBJECT

  public:
    // editorWidget gets the focus back when the viewer closes.
    GamakamWindow(Messages& messages, Editor& editor, QWidget* editorWidget);

    // A Help menu entry: remembers the page and brings the viewer to the front.
    void showPage(int viewerMode);
    int viewerMode() const { return viewerMode_; }

    // The page is read afresh: the viewer has become the active window.
    void reload();

    QPlainTextEdit* textBox() const { return text_; }
    // The viewer's selection with CR LF line ends, as single-byte text.
    std::string selectedText() const;
    void copyToClipboard();
    void copyToEditWindow();

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void fitTextBox();
    void fitToScreenOnce();
    void leave();

    Messages& messages_;
    Editor& editor_;
    QWidget* editorWidget_;
    QPlainTextEdit* text_;
    workspace::view::PlainTextEditor page_; // the text box as CR LF text
    int viewerMode_ = 0;
    bool sized_ = false;
};

// Wires the Help menu's Tips and QuickCodes entries of the window to a viewer made on first
// use.
void attachGamakamViewer(workspace::view::MainWindow& window);

} // namespace melodra::gamakamhelp::view
