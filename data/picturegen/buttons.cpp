// The Play, Pause and Stop buttons: a light key with a glyph and its word, in a normal,
// a pressed and a disabled look, plus the Resume face that Pause wears while paused.

#include "palette.h"
#include "pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace melodra::data {

namespace {

enum class Look { Normal, Pressed, Disabled };

enum class Glyph { Play, Pause, Stop, Resume };

constexpr int kHeight = 13;
constexpr int kGlyphTop = 3;
constexpr int kGlyphSize = 7;

void drawKey(QPainter& p, QSize size, Look look) {
    QRectF face(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient shade(0, 0, 0, size.height());
    switch (look) {
    case Look::Normal:
        shade.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
        shade.setColorAt(1, QColor(0xcf, 0xd6, 0xe3));
        break;
    case Look::Pressed:
        shade.setColorAt(0, QColor(0xa9, 0xb3, 0xc6));
        shade.setColorAt(1, QColor(0xdd, 0xe2, 0xeb));
        break;
    case Look::Disabled:
        shade.setColorAt(0, QColor(0xb4, 0xb8, 0xc1));
        shade.setColorAt(1, QColor(0xa4, 0xa9, 0xb3));
        break;
    }
    p.setPen(QPen(look == Look::Disabled ? QColor(0x5c, 0x62, 0x70) : QColor(0x0c, 0x12, 0x2c), 1));
    p.setBrush(shade);
    p.drawRoundedRect(face, 2.5, 2.5);
}

// Resume's bar and triangle fit a little more than the others' square.
double glyphWidth(Glyph glyph) {
    return glyph == Glyph::Resume ? 8 : kGlyphSize;
}

void drawGlyph(QPainter& p, Glyph glyph, QPointF at, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double s = kGlyphSize;
    switch (glyph) {
    case Glyph::Play: {
        QPainterPath triangle;
        triangle.moveTo(at);
        triangle.lineTo(at + QPointF(s, s / 2));
        triangle.lineTo(at + QPointF(0, s));
        triangle.closeSubpath();
        p.drawPath(triangle);
        break;
    }
    case Glyph::Pause:
        p.drawRect(QRectF(at, QSizeF(2, s)));
        p.drawRect(QRectF(at + QPointF(5, 0), QSizeF(2, s)));
        break;
    case Glyph::Stop:
        p.drawRect(QRectF(at, QSizeF(s, s)));
        break;
    case Glyph::Resume: {
        p.drawRect(QRectF(at, QSizeF(2, s)));
        QPainterPath triangle;
        triangle.moveTo(at + QPointF(3, 0));
        triangle.lineTo(at + QPointF(glyphWidth(glyph), s / 2));
        triangle.lineTo(at + QPointF(3, s));
        triangle.closeSubpath();
        p.drawPath(triangle);
        break;
    }
    }
}

QColor glyphColour(Glyph glyph) {
    switch (glyph) {
    case Glyph::Play:
    case Glyph::Resume:
        return kPlayGreen;
    case Glyph::Pause:
        return kPauseBlue;
    case Glyph::Stop:
        return kStopRed;
    }
    return kInk;
}

// The key's word in a narrow bold face, hinted to the pixel grid of each scale: 10 pixels
// high, or smaller where the word would crowd the key's edges.
QFont wordFont(const QString& word, double room) {
    QFont font("Liberation Sans Narrow");
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    for (int pixels = 10; pixels > 7; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(word) <= room) {
            break;
        }
    }
    return font;
}

// Capital height of the word's face, for centring on the key.
constexpr double kCapHeight = 7;
constexpr double kGlyphGap = 3;

Picture button(const QString& file, int width, Glyph glyph, const QString& word, Look look) {
    return {file, QSize(width, kHeight), [=](QPainter& p) {
                drawKey(p, QSize(width, kHeight), look);
                bool disabled = look == Look::Disabled;
                // Glyph and word stand together in the middle; a pressed key shows them one
                // pixel lower and to the right.
                constexpr double kMargin = 3;
                double room = width - 2 * kMargin - glyphWidth(glyph) - kGlyphGap;
                QFont font = wordFont(word, room);
                double group =
                    glyphWidth(glyph) + kGlyphGap + QFontMetricsF(font).horizontalAdvance(word);
                QPointF at(std::round((width - group) / 2), kGlyphTop);
                if (look == Look::Pressed) {
                    at += QPointF(1, 1);
                }
                drawGlyph(p, glyph, at, disabled ? kGreyInk.darker(115) : glyphColour(glyph));
                QPointF baseline(at.x() + glyphWidth(glyph) + kGlyphGap,
                                 at.y() + (kGlyphSize + kCapHeight) / 2);
                p.setFont(font);
                p.setPen(disabled ? QColor(0x6f, 0x75, 0x80) : kInk);
                p.drawText(baseline, word);
            }};
}

} // namespace

std::vector<Picture> buttonPictures() {
    // Play and Stop are 58 pixels wide, Pause 43, all 13 high.
    return {
        button("playG.bmp", 58, Glyph::Play, "Play", Look::Normal),
        button("playdisg.bmp", 58, Glyph::Play, "Play", Look::Disabled),
        button("playdng.bmp", 58, Glyph::Play, "Play", Look::Pressed),
        button("pause.bmp", 43, Glyph::Pause, "Pause", Look::Normal),
        button("pausedis.bmp", 43, Glyph::Pause, "Pause", Look::Disabled),
        button("pausedn.bmp", 43, Glyph::Pause, "Pause", Look::Pressed),
        button("resume.bmp", 43, Glyph::Resume, "Resume", Look::Normal),
        button("stopg.bmp", 58, Glyph::Stop, "Stop", Look::Normal),
        button("stopdisg.bmp", 58, Glyph::Stop, "Stop", Look::Disabled),
        button("stopdng.bmp", 58, Glyph::Stop, "Stop", Look::Pressed),
    };
}

} // namespace melodra::data
