/*
 * Paints the button in two steps: the style draws it without a caption, then the painter adds the
 * caption with word wrap.
 */
#include "wrappingbutton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace melodra::workspace::view {

void WrappingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in place, the text would also be drawn by the style, unwrapped, under the wrapped
    // caption.
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect().adjusted(2, 1, -2, -1),
                     Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

} // namespace melodra::workspace::view
