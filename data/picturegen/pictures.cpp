/*
 * Renders a Picture at a chosen scale and derives the file name that goes with it.
 */
#include "pictures.h"

#include "palette.h"

#include <QPainter>

namespace melodra::data {

QImage render(const Picture& picture, int scale) {
    QImage image(picture.size * scale, QImage::Format_RGB32);
    // Whatever a picture leaves uncovered shows the window's own background.
    image.fill(kWindowBlue);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Set before draw() runs, so drawing code keeps to logical pixels: x 10 lands at 20 when scale
    // is 2.
    painter.scale(scale, scale);
    picture.draw(painter);
    painter.end();
    return image;
}

QString fileAtScale(const Picture& picture, int scale) {
    if (scale == 1) {
        return picture.file;
    }
    QString base = picture.file.chopped(4); // without ".bmp"
    return base + "@" + QString::number(scale) + "x.bmp";
}

} // namespace melodra::data
