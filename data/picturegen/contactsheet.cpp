/*
 * Lays the pictures out on one blue page, a row each: a first pass adds up the height, a second
 * draws the rows through render().
 */
#include "contactsheet.h"

#include "palette.h"

#include <QPainter>

namespace melodra::data {

QImage contactSheet(const std::vector<Picture>& pictures) {
    constexpr int kZoom = 6;
    constexpr int kGap = 12;
    int height = kGap;
    for (const Picture& picture : pictures) {
        // Must match the step of y in the drawing loop: a 13-pixel key takes 13 * 6 + 12 = 90.
        height += picture.size.height() * kZoom + kGap;
    }
    QImage sheet(960, height, QImage::Format_RGB32);
    sheet.fill(kWindowBlue);
    QPainter p(&sheet);
    p.setPen(Qt::white);
    int y = kGap;
    for (const Picture& picture : pictures) {
        QImage one = render(picture, 1);
        QImage two = render(picture, 2);
        p.drawText(10, y + 12, picture.file);
        p.drawImage(10, y + 22, one);
        p.drawImage(80, y + 22, two);
        p.drawImage(210, y, one.scaled(one.size() * kZoom));
        // The 2x image grows only three times here, to match its neighbour's size.
        p.drawImage(210 + 58 * kZoom + kGap, y, two.scaled(one.size() * kZoom));
        y += picture.size.height() * kZoom + kGap;
    }
    return sheet;
}

} // namespace melodra::data
