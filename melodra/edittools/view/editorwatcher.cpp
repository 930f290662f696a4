/*
 * Turns the notation editor's key presses, mouse clicks and text changes into calls to the editing
 * rules, with the host passed along. Keys arrive at the widget itself but mouse events at its
 * viewport, so one filter sits on both and tells them apart by the watched object. Events it
 * returns false for carry on to the editor as usual.
 */
#include "editorwatcher.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>

namespace melodra::edittools::view {

namespace {

bool isArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

EditorWatcher::EditorWatcher(QPlainTextEdit* widget, Editor& editor, EditorHost& host)
    : QObject(widget), widget_(widget), editor_(editor), host_(host) {
    widget->installEventFilter(this);
    widget->viewport()->installEventFilter(this);
    connect(widget, &QPlainTextEdit::textChanged, this,
            [this] { EditorTextChanged(editor_.text(), host_); });
}

bool EditorWatcher::isWindowShortcut(const QKeyEvent& key) const {
    QKeySequence pressed(key.keyCombination());
    for (const QAction* action : widget_->window()->findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            return true;
        }
    }
    return false;
}

bool EditorWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        // The text widget would accept this event for keys it handles itself, which suppresses the
        // shortcut. Ignoring it and stopping it here leaves the key to the action.
        if (event->type() == QEvent::ShortcutOverride &&
            isWindowShortcut(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            EditorKeyPressed(isArrowKey(static_cast<QKeyEvent*>(event)->key()), host_);
        }
        return false;
    }
    bool press = event->type() == QEvent::MouseButtonPress;
    bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release) {
        return false;
    }
    Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button == Qt::MiddleButton) {
        if (press) {
            EditorMiddleButton(editor_, host_);
        }
        // Press and release are both swallowed, so the widget sees neither half of a middle click,
        // but only the press acts.
        return true;
    }
    if (press && button == Qt::LeftButton) {
        EditorClicked(host_);
    }
    return false;
}

} // namespace melodra::edittools::view
