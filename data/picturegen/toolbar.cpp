// The toolbar's New, Open and Save images, drawn on the window's blue. Save has two faces: a
// bright disk while there are changes to save, a quiet one with a tick once they are saved.

#include "palette.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace melodra::data {

namespace {

constexpr int kSide = 21;
const QColor kOutline{0x0b, 0x10, 0x26};

// Outline coordinates end in .5 because a one-pixel pen is centred on its path: at scale 1 a line
// at y 1.5 fills the row from 1 to 2 instead of blurring over two rows.
void drawNew(QPainter& p) {
    QPolygonF page({{4.5, 1.5}, {12.5, 1.5}, {17.5, 6.5}, {17.5, 19.5}, {4.5, 19.5}});
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawPolygon(page);
    // Shares the page's cut edge from (12.5, 1.5) to (17.5, 6.5) and still uses the outline pen
    // set above.
    QPolygonF fold({{12.5, 1.5}, {12.5, 6.5}, {17.5, 6.5}});
    p.setBrush(QColor(0xc9, 0xd3, 0xe6));
    p.drawPolygon(fold);
    p.setPen(QPen(QColor(0xa4, 0xb0, 0xc8), 1));
    for (double y : {10.5, 13.5, 16.5}) {
        p.drawLine(QPointF(7, y), QPointF(15, y));
    }
}

// Paints from back to front: the front flap must come last, since it hides the foot of the sheet
// between y 10.5 and 12.5.
void drawOpen(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    QPolygonF back({{1.5, 5.5}, {7.5, 5.5}, {9.5, 7.5}, {17.5, 7.5}, {17.5, 18.5}, {1.5, 18.5}});
    p.setBrush(QColor(0xd9, 0x9a, 0x1e));
    p.drawPolygon(back);
    // A sheet standing in the folder.
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(4.5, 3.5, 10, 9));
    QPolygonF front({{1.5, 18.5}, {4.5, 10.5}, {19.5, 10.5}, {17.5, 18.5}});
    p.setBrush(QColor(0xff, 0xc9, 0x3c));
    p.drawPolygon(front);
}

void drawDisk(QPainter& p, const QColor& body, const QColor& label) {
    QPolygonF disk({{2.5, 2.5}, {16.5, 2.5}, {18.5, 4.5}, {18.5, 18.5}, {2.5, 18.5}});
    p.setPen(QPen(kOutline, 1));
    p.setBrush(body);
    p.drawPolygon(disk);
    p.setBrush(label);
    p.drawRect(QRectF(5.5, 2.5, 10, 7));
    // Without a pen, whole-number edges fill exactly 2 by 4 pixels, and the body colour makes them
    // look like a hole in the label.
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(QRectF(12, 4, 2, 4));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(0xe8, 0xec, 0xf3));
    p.drawRect(QRectF(5.5, 12.5, 10, 6));
}

void drawSave(QPainter& p) {
    drawDisk(p, QColor(0x2f, 0x7b, 0xe8), QColor(0xf2, 0xf5, 0xfa));
}

void drawSaved(QPainter& p) {
    drawDisk(p, QColor(0x7d, 0x86, 0x99), QColor(0xc4, 0xc9, 0xd3));
    QPainterPath tick;
    tick.moveTo(7, 15.5);
    tick.lineTo(9.5, 18);
    tick.lineTo(14.5, 12.5);
    p.setPen(QPen(QColor(0x1f, 0xb8, 0x4a), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush left by drawDisk() would otherwise fill the open tick as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace

// The drawing functions use fixed coordinates made for kSide, so a new side would crop or pad the
// images, not scale them.
std::vector<Picture> toolbarPictures() {
    QSize size(kSide, kSide);
    return {
        {"FNew.bmp", size, drawNew},
        {"FOpen.bmp", size, drawOpen},
        {"FSave.bmp", size, drawSave},
        {"FSaved.bmp", size, drawSaved},
    };
}

} // namespace melodra::data
