#pragma once

#include "melodra/common/editor.h"
#include "melodra/edittools/editorevents.h"

#include <QObject>
#include <QPlainTextEdit>

namespace melodra::edittools::view {

// Passes the notation editor's events to the editing rules. The window sees every key before
// the editor does: a key that one of the window's actions has as its shortcut goes to the
// action. The middle button never pastes the desktop's selection; it selects or plays instead.
class EditorWatcher : public QObject {
    Q_OBJECT

  public:
    EditorWatcher(QPlainTextEdit* widget, Editor& editor, EditorHost& host);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isWindowShortcut(const QKeyEvent& key) const;

    QPlainTextEdit* widget_;
    Editor& editor_;
    EditorHost& host_;
};

} // namespace melodra::edittools::view
