/*
 * Draws the one-octave keyboard and the note labels on it. Calls to print and clear only change
 * the stored labels and ask for a repaint; paintEvent then draws the keys and puts the labels over
 * them. WidgetLabelMetrics measures with the widget's own font, the one paintEvent draws with, so
 * label places worked out from it fit the text on screen.
 */
#include "keyboardwidget.h"

#include "latin1.h"

#include <QFontMetrics>
#include <QPainter>

namespace melodra::scale::view {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kLabelPointSize = 8;

const QColor kCase(0x3a, 0x2e, 0x28);
const QColor kWhiteKey(0xff, 0xff, 0xff);
const QColor kWhiteKeyShade(0xe4, 0xe4, 0xe4);
const QColor kKeyEdge(0x55, 0x55, 0x55);
const QColor kBlackKey(0x1c, 0x1c, 0x1c);
const QColor kBlackKeyShine(0x4a, 0x4a, 0x4a);

QRectF rectOf(const KeyRect& key) {
    return {static_cast<double>(key.left), static_cast<double>(key.top),
            static_cast<double>(key.width), static_cast<double>(key.height)};
}

void drawKeys(QPainter& painter) {
    const std::vector<KeyRect>& keys = keyboardKeys();
    const KeyRect& first = keys.front();
    // Relies on the order of keyboardKeys(): the first key is the leftmost white one and the one
    // at index 7 the rightmost. Another order would give the case a wrong width.
    const KeyRect& lastWhite = keys[7];
    // The case behind the keys, showing as a dark rim above and beside them.
    const QRectF keyBed(first.left, first.top, lastWhite.left + lastWhite.width - first.left,
                        first.height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCase);
    painter.drawRoundedRect(keyBed.adjusted(-5, -5, 5, 4), 4, 4);

    // White keys are drawn in a pass of their own before the black ones, which overlap them and
    // must end up on top.
    for (const KeyRect& key : keys) {
        if (key.black) {
            continue;
        }
        // The inset of half a pixel puts the 1-pixel outline on pixel centres, so that
        // antialiasing does not smear it over two rows.
        const QRectF r = rectOf(key).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(kKeyEdge, 1));
        painter.setBrush(kWhiteKey);
        painter.drawRoundedRect(r, 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWhiteKeyShade);
        painter.drawRect(QRectF(r.left() + 1, r.bottom() - 4, r.width() - 2, 3));
    }
    for (const KeyRect& key : keys) {
        if (!key.black) {
            continue;
        }
        const QRectF r = rectOf(key);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlackKey);
        painter.drawRoundedRect(r.adjusted(0, -2, 0, 0), 2, 2);
        painter.setBrush(kBlackKeyShine);
        painter.drawRect(QRectF(r.left() + 2, r.bottom() - 6, r.width() - 4, 3));
    }
}

} // namespace

int WidgetLabelMetrics::textWidth(const std::string& text) const {
    return QFontMetrics(widget.font()).horizontalAdvance(latin1(text));
}

int WidgetLabelMetrics::textHeight() const {
    return QFontMetrics(widget.font()).height();
}

double WidgetLabelMetrics::twipsPerPixel() const {
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips.
    return kTwipsPerInch / widget.logicalDpiY();
}

KeyboardWidget::KeyboardWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("picKbd");
    // The size is fixed because keys and labels are placed in absolute pixels and do not scale.
    setFixedSize(kKeyboardWidth, kKeyboardHeight);
    QFont labelFont("Arial");
    labelFont.setStyleHint(QFont::SansSerif);
    labelFont.setPointSize(kLabelPointSize);
    labelFont.setBold(true);
    labelFont.setItalic(false);
    setFont(labelFont);
}

void KeyboardWidget::clear() {
    // Taking the labels away is enough to wipe them from the picture, as each repaint draws the
    // keys afresh.
    labels.clear();
    update();
}

void KeyboardWidget::print(const std::string& text, const LabelPlace& place, LabelColour colour) {
    // The text is converted once here and kept, because a repaint can come at any time and has to
    // draw the label again.
    labels.push_back({latin1(text), place, colour});
    update();
}

void KeyboardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawKeys(painter);
    painter.setFont(font());
    for (const Label& label : labels) {
        painter.setPen(label.colour == LabelColour::White ? Qt::white : Qt::black);
        const QRect box(label.place.left, label.place.top, label.place.width, label.place.height);
        // TextDontClip lets a label that is wider or higher than its box run over the edge instead
        // of being cut off.
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, label.text);
    }
}

} // namespace melodra::scale::view
