#include "talakeeperview.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace melodra::talakeeper::view {

namespace {

constexpr int kMargin = 8;
constexpr int kNumberWidth = 96;
constexpr int kHeaderHeight = 18;
constexpr int kCellHeight = 40;
constexpr int kAngaGap = 8;
constexpr int kLargestCell = 52;
constexpr int kDotRadius = 5;

const QColor kLit(0xf0, 0xa0, 0x30);
const QColor kCell(0xf4, 0xf4, 0xf4);
const QColor kFrame(0x90, 0x90, 0x90);
const QColor kText(0x30, 0x30, 0x30);
const QColor kQuiet(0xb0, 0xb0, 0xb0);

QString angaName(const Anga& anga) {
    switch (anga.kind) {
    case AngaKind::Laghu:
        return QStringLiteral("laghu %1").arg(anga.strokes.size());
    case AngaKind::Drutam:
        return QStringLiteral("drutam");
    case AngaKind::Anudrutam:
        return QStringLiteral("anudrutam");
    case AngaKind::Chapu:
        break;
    }
    return QStringLiteral("chapu");
}

QString strokeText(const Anga& anga, std::size_t index) {
    switch (anga.strokes[index]) {
    case Stroke::Clap:
        return QStringLiteral("clap");
    case Stroke::Finger:
        return QString::number(fingerCount(static_cast<int>(index)));
    case Stroke::Wave:
        return QStringLiteral("wave");
    case Stroke::Silent:
        break;
    }
    return QStringLiteral("\u00b7");
}

} // namespace

TalaKeeperView::TalaKeeperView(QWidget* parent) : QWidget(parent) {
    setObjectName("talaKeeperView");
    setAutoFillBackground(true);
    setMinimumHeight(2 * kMargin + kHeaderHeight + kCellHeight + 3 * kDotRadius + 24);
}

void TalaKeeperView::setShape(TalaShape shape) {
    shape_ = std::move(shape);
    update();
}

void TalaKeeperView::setPosition(TalaPosition position) {
    if (position.running != position_.running || position.aksharam != position_.aksharam ||
        position.subBeat != position_.subBeat || position.avartanam != position_.avartanam) {
        position_ = position;
        update();
    }
}

QSize TalaKeeperView::sizeHint() const {
    return {640, minimumHeight()};
}

void TalaKeeperView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());

    QFont caption = font();
    caption.setBold(true);
    painter.setFont(caption);
    painter.setPen(kText);
    QString title = QString::fromStdString(shape_.name) +
                    QStringLiteral("  \u2022  nadai %1").arg(shape_.nadai);
    painter.drawText(QRect(kMargin, kMargin / 2, width() / 2, kHeaderHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    QString count = position_.running ? QStringLiteral("avartanam %1").arg(position_.avartanam)
                                      : QStringLiteral("avartanam \u2013");
    painter.drawText(QRect(width() / 2, kMargin / 2, width() / 2 - kMargin, kHeaderHeight),
                     Qt::AlignRight | Qt::AlignVCenter, count);

    // The beat number, large, at the left.
    QFont large = font();
    large.setPointSize(34);
    large.setBold(true);
    painter.setFont(large);
    painter.setPen(position_.running ? kText : kQuiet);
    QRect numberBox(kMargin, kMargin + kHeaderHeight, kNumberWidth, kHeaderHeight + kCellHeight);
    painter.drawText(numberBox, Qt::AlignCenter,
                     position_.running ? QString::number(position_.aksharam + 1)
                                       : QStringLiteral("\u2013"));

    int gaps = std::max(0, static_cast<int>(shape_.angas.size()) - 1) * kAngaGap;
    int room = width() - 3 * kMargin - kNumberWidth - gaps;
    int cell = std::clamp(room / std::max(1, shape_.aksharams), 14, kLargestCell);
    QFont small = font();
    small.setPointSizeF(cell < 30 ? 7.0 : 9.0);
    int x = 2 * kMargin + kNumberWidth;
    int top = kMargin + kHeaderHeight;
    int lit = position_.running ? position_.aksharam : -1;
    for (const Anga& anga : shape_.angas) {
        int span = cell * static_cast<int>(anga.strokes.size());
        painter.setFont(small);
        painter.setPen(kText);
        painter.drawText(QRect(x, top, span, kHeaderHeight), Qt::AlignCenter, angaName(anga));
        for (std::size_t i = 0; i < anga.strokes.size(); ++i) {
            QRect box(x + cell * static_cast<int>(i), top + kHeaderHeight, cell - 2, kCellHeight);
            bool on = anga.firstAksharam + static_cast<int>(i) == lit;
            painter.setPen(QPen(kFrame, 1));
            painter.setBrush(on ? kLit : kCell);
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(anga.strokes[i] == Stroke::Silent ? kQuiet : kText);
            painter.drawText(box, Qt::AlignCenter, strokeText(anga, i));
        }
        x += span + kAngaGap;
    }

    // The nadai's sub-beats under the row, the one that sounds filled.
    int dotsTop = top + kHeaderHeight + kCellHeight + 2 * kDotRadius;
    int dotsLeft = 2 * kMargin + kNumberWidth;
    for (int j = 0; j < shape_.nadai; ++j) {
        QPointF centre(dotsLeft + kDotRadius + j * 4 * kDotRadius, dotsTop + kDotRadius);
        bool on = position_.running && j == position_.subBeat;
        painter.setPen(QPen(kFrame, 1));
        painter.setBrush(on ? kLit : kCell);
        painter.drawEllipse(centre, kDotRadius, kDotRadius);
    }
}

} // namespace melodra::talakeeper::view
