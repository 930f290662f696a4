/*
 * Reports a row as chosen on a double-click or Enter, while merely moving the current row emits no
 * chosen signal.
 */
#include "choicelist.h"

#include <QKeyEvent>

namespace melodra::scale::view {

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit chosen(row(item)); });
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With no current row this sends -1, so receivers must check the index.
        emit chosen(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace melodra::scale::view
