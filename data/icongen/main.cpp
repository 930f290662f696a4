// Draws the program's icon: a dark-blue tile with a white gamakam curve between two golden
// notes. The same shapes go into the scalable SVG and into each PNG size, so they agree.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Shapes are given on a 64 by 64 grid, the same as the SVG's viewBox. The SVG text repeats the
// numbers and colours by hand, so a change to a shape here must be made there too.
constexpr double kUnits = 64.0;
const QColor kTile(0x1c, 0x2f, 0x6e);
const QColor kCurve(Qt::white);
const QColor kNote(0xf2, 0xb6, 0x32);
constexpr double kCurveWidth = 6.0;
constexpr double kNoteRadius = 6.0;

// The curve runs between the centres of the two notes. The control points on both sides of (33,
// 19) share its height, so the two parts join level, without a kink.
QPainterPath curvePath() {
    QPainterPath path(QPointF(13, 45));
    path.cubicTo(QPointF(23, 45), QPointF(24, 19), QPointF(33, 19));
    path.cubicTo(QPointF(42, 19), QPointF(42, 36), QPointF(51, 21));
    return path;
}

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <rect x="4" y="4" width="56" height="56" rx="12" fill="#1c2f6e"/>
  <path d="M13 45 C23 45 24 19 33 19 C42 19 42 36 51 21" fill="none" stroke="#ffffff"
        stroke-width="6" stroke-linecap="round"/>
  <circle cx="13" cy="45" r="6" fill="#f2b632"/>
  <circle cx="51" cy="21" r="6" fill="#f2b632"/>
</svg>
)";

bool drawPng(int size, const std::string& path) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill makes the area outside the tile transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Size 16 scales by 0.25, so the 6-unit curve is 1.5 pixels wide; at 256 it is 24.
    painter.scale(size / kUnits, size / kUnits);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTile);
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCurve, kCurveWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(curvePath());
    // The notes come last so that they cover the curve's ends, and without a pen so that their
    // radius stays 6.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNote);
    painter.drawEllipse(QPointF(13, 45), kNoteRadius, kNoteRadius);
    painter.drawEllipse(QPointF(51, 21), kNoteRadius, kNoteRadius);
    painter.end();
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string name = folder + "/icon-" + std::to_string(size) + ".png";
        // The first size that fails ends the run with 1, before the SVG is written; PNG files
        // already saved stay.
        if (!drawPng(size, name)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    std::ofstream svg(folder + "/icon.svg", std::ios::binary);
    svg << kSvg;
    return svg ? 0 : 1;
}
