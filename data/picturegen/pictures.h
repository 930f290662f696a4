#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace melodra::data {

// One picture of the program folder: its file name, its size in logical pixels and how to draw
// it on a painter whose unit is one logical pixel.
struct Picture {
    QString file;
    QSize size;
    std::function<void(QPainter&)> draw;
};

std::vector<Picture> buttonPictures();
std::vector<Picture> toolbarPictures();

// The picture at scale times its size: 1 for the file itself, 2 for its "@2x" twin that
// high-density screens show.
QImage render(const Picture& picture, int scale);

// The file name of the picture at a scale: "playG.bmp", "playG@2x.bmp".
QString fileAtScale(const Picture& picture, int scale);

} // namespace melodra::data
