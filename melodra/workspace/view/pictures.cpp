/*
 * Gives the buttons their pictures, either read from the program folder or painted by code.
 * loadPicture answers a missing file with a null pixmap, and the caller then asks builtInPicture
 * for a painted one. That function prepares background, frame and colours, and leaves the symbol
 * to drawSymbol. Nothing is cached, so each call reads or paints afresh.
 */
#include "pictures.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace melodra::workspace::view {

// The two parts are joined as they are, so a non-empty appFolder has to end with a slash.
QPixmap loadPicture(const std::string& appFolder, const char* fileName) {
    QString path = QString::fromStdString(appFolder) + QString::fromLatin1(fileName);
    if (!QFileInfo::exists(path)) {
        return {};
    }
    // On a high-DPI screen the twin drawn at twice the size, when there is one.
    if (qApp->devicePixelRatio() > 1) {
        QString twin = path.chopped(4) + QStringLiteral("@2x") + path.right(4);
        QPixmap sharp(twin);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return QPixmap(path);
}

namespace {

// Measures everything in fractions of the height of r, so the symbol scales with the button. Pen
// and brush come from the caller.
void drawSymbol(QPainter& p, BuiltIn kind, const QRectF& r) {
    qreal h = r.height();
    QPointF c = r.center();
    switch (kind) {
    case BuiltIn::Play: {
        QPainterPath path;
        path.moveTo(c.x() - h * 0.3, c.y() - h * 0.35);
        path.lineTo(c.x() + h * 0.35, c.y());
        path.lineTo(c.x() - h * 0.3, c.y() + h * 0.35);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case BuiltIn::Pause:
        p.drawRect(QRectF(c.x() - h * 0.3, c.y() - h * 0.35, h * 0.2, h * 0.7));
        p.drawRect(QRectF(c.x() + h * 0.1, c.y() - h * 0.35, h * 0.2, h * 0.7));
        break;
    case BuiltIn::Stop:
        p.drawRect(QRectF(c.x() - h * 0.3, c.y() - h * 0.3, h * 0.6, h * 0.6));
        break;
    case BuiltIn::Open:
        p.drawRect(QRectF(r.left() + h * 0.1, r.top() + h * 0.3, h * 0.8, h * 0.55));
        p.drawRect(QRectF(r.left() + h * 0.1, r.top() + h * 0.2, h * 0.35, h * 0.12));
        break;
    case BuiltIn::Save:
        p.drawRect(QRectF(r.left() + h * 0.12, r.top() + h * 0.12, h * 0.76, h * 0.76));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + h * 0.3, r.top() + h * 0.12, h * 0.4, h * 0.28));
        break;
    case BuiltIn::New:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + h * 0.2, r.top() + h * 0.1, h * 0.6, h * 0.8));
        break;
    }
}

} // namespace

QPixmap builtInPicture(BuiltIn kind, QSize size, bool enabled) {
    qreal ratio = 2; // drawn at twice the size, so it stays crisp on high-DPI screens
    // A 40 by 20 button gets 80 by 40 device pixels; with the ratio set, the painter below still
    // works in 40 by 20.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(212, 208, 200));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(0, 0, size.width(), size.height());
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    QColor ink = enabled ? QColor(0, 96, 0) : QColor(150, 150, 150);
    if (kind == BuiltIn::Stop) {
        ink = enabled ? QColor(160, 0, 0) : QColor(150, 150, 150);
    }
    p.setPen(QPen(ink.darker(130), 1));
    p.setBrush(ink);
    QRectF square = r;
    if (kind == BuiltIn::Play || kind == BuiltIn::Pause || kind == BuiltIn::Stop) {
        // The three play symbols sit in a centred square: at 90 by 30 it starts at x = 45 - 15 =
        // 30.
        square = QRectF(r.center().x() - r.height() / 2, 0, r.height(), r.height());
    }
    drawSymbol(p, kind, square);
    return pixmap;
}

} // namespace melodra::workspace::view
