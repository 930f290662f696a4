#include "contourcanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace melodra::contour::view {

namespace {

// Room for a note to show its shape: an aksharam of nadai notes is that many times as wide.
constexpr double kPixelsPerNote = 40.0;
// Room above and below the melody, so the swaras around it stay in sight.
constexpr double kPaddingCents = 250.0;
constexpr double kLabelSpacing = 11.0;
constexpr int kLabelWidth = 44;
constexpr int kMargin = 8;
constexpr int kGlidePoints = 12;
const QColor kBackground(Qt::white);
const QColor kGuide(0xdd, 0xe2, 0xec);
const QColor kSaGuide(0x9a, 0xa6, 0xc4);
const QColor kLabel(0x44, 0x50, 0x6e);
const QColor kAksharam(0xee, 0xee, 0xee);
const QColor kCycle(0xb8, 0xb8, 0xb8);
const QColor kBeatNumber(0x80, 0x80, 0x80);
const QColor kBlock(0xff, 0xf3, 0xc4);
const QColor kMelody(0x1c, 0x2f, 0x6e);
const QColor kCursor(0xd0, 0x30, 0x30);
const QColor kSung(0x1f, 0x9e, 0x54);
const QColor kMark(0xe0, 0x6a, 0x10);
constexpr double kMarkRadius = 6.0;

} // namespace

ContourCanvas::ContourCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("picContour");
    setMinimumHeight(160);
    // Qt no longer clears the widget before a repaint, so paintEvent has to fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ContourCanvas::setPicture(ContourPicture picture) {
    picture_ = std::move(picture);
    double low = 1e9;
    double high = -1e9;
    for (const Segment& s : picture_.contour.segments) {
        if (s.kind != SegmentKind::Rest) {
            for (double hz : {s.startHz, s.endHz}) {
                low = std::min(low, centsAbove(hz, picture_.saHz));
                high = std::max(high, centsAbove(hz, picture_.saHz));
            }
        }
    }
    if (low > high) { // nothing sounds: the middle octave
        low = 0;
        high = 1200;
    }
    // The aksharams restart where the beats do; with no beats at all they run from the start.
    std::vector<BeatRun> runs = picture_.contour.beatRuns;
    if (runs.empty()) {
        runs.push_back({0, picture_.contour.length, false});
    }
    grid_ = talakeeper::BeatGrid(std::move(runs), static_cast<float>(picture_.samplesPerAksharam),
                                 picture_.beatsPerCycle, picture_.notesPerAksharam);
    lowCents_ = low - kPaddingCents;
    highCents_ = high + kPaddingCents;
    int width = static_cast<int>(std::ceil(xOf(picture_.contour.length))) + kMargin;
    setFixedWidth(std::max(width, kLabelWidth + 200));
    update();
}

void ContourCanvas::setCurrentBlock(int block) {
    if (block != currentBlock_) {
        currentBlock_ = block;
        update();
    }
}

void ContourCanvas::setPlayPosition(std::int64_t sample) {
    if (sample != playPosition_) {
        playPosition_ = sample;
        update();
    }
}

void ContourCanvas::setSung(std::vector<SungPoint> points) {
    sung_ = std::move(points);
    update();
}

void ContourCanvas::setMarks(std::vector<SungPoint> marks) {
    marks_ = std::move(marks);
    update();
}

double ContourCanvas::xOf(std::int64_t sample) const {
    double aksharams = static_cast<double>(sample) / std::max(1.0, picture_.samplesPerAksharam);
    return kLabelWidth + aksharams * pixelsPerAksharam();
}

std::int64_t ContourCanvas::sampleAt(double x) const {
    double aksharams = (x - kLabelWidth) / pixelsPerAksharam();
    return static_cast<std::int64_t>(std::floor(aksharams * picture_.samplesPerAksharam));
}

double ContourCanvas::pixelsPerAksharam() const {
    return kPixelsPerNote * std::max(1, picture_.notesPerAksharam);
}

// Higher pitches get smaller y. With a range of -250 to 1450 cents and a height of 216, 200 pixels
// are usable and 600 cents falls at 8 + 850 / 1700 * 200 = 108.
double ContourCanvas::yOf(double cents) const {
    double span = highCents_ - lowCents_;
    double usable = std::max(1, height() - 2 * kMargin);
    return kMargin + (highCents_ - cents) / span * usable;
}

void ContourCanvas::paintGrid(QPainter& painter, const QRect& area) const {
    const std::vector<std::int64_t>& starts = picture_.contour.blockStarts;
    if (currentBlock_ >= 0 && currentBlock_ + 1 < static_cast<int>(starts.size())) {
        double x0 = xOf(starts[static_cast<std::size_t>(currentBlock_)]);
        double x1 = xOf(starts[static_cast<std::size_t>(currentBlock_) + 1]);
        painter.fillRect(QRectF(x0, 0, x1 - x0, height()), kBlock);
    }
    QFont small = painter.font();
    small.setPointSizeF(7.5);
    painter.setFont(small);
    for (const talakeeper::TalaPosition& beat :
         grid_.aksharamsBetween(sampleAt(area.left() - 1), sampleAt(area.right() + 1) + 1)) {
        bool cycle = picture_.beatsPerCycle > 0 && beat.aksharam == 0;
        painter.setPen(QPen(cycle ? kCycle : kAksharam, cycle ? 1.5 : 1.0));
        double x = xOf(beat.onset);
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        // The aksharams counted within their cycle, from 1.
        painter.setPen(kBeatNumber);
        painter.drawText(QRectF(x + 3, height() - 15, 30, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(beat.aksharam + 1));
    }
    for (const GuideLine& guide : picture_.guides) {
        if (guide.cents < lowCents_ || guide.cents > highCents_) {
            continue;
        }
        bool sa = std::fmod(std::fabs(guide.cents) + 0.5, 1200.0) < 1.0;
        painter.setPen(QPen(sa ? kSaGuide : kGuide, sa ? 1.5 : 1.0));
        double y = yOf(guide.cents);
        painter.drawLine(QPointF(std::max(area.left(), kLabelWidth), y), QPointF(area.right(), y));
    }
}

void ContourCanvas::paintContour(QPainter& painter, const QRect& area) const {
    QPen pen(kMelody, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    bool open = false;
    double saHz = picture_.saHz;
    for (const Segment& s : picture_.contour.segments) {
        double x0 = xOf(s.start);
        double x1 = xOf(s.end);
        // The 2 pixels of slack keep segments whose thick stroke reaches into the area although
        // their ends lie outside it.
        if (s.kind == SegmentKind::Rest || x1 < area.left() - 2 || x0 > area.right() + 2) {
            open = false; // a rest, or out of sight, breaks the line
            continue;
        }
        QPointF from(x0, yOf(centsAbove(s.startHz, saHz)));
        if (!open) {
            path.moveTo(from);
            open = true;
        } else {
            // Joins the previous segment's end to this start, so a jump in pitch shows as a steep
            // stroke, not a gap.
            path.lineTo(from);
        }
        if (s.kind == SegmentKind::Steady) {
            path.lineTo(x1, from.y());
            continue;
        }
        // A glide is straight in pitch, so it bends on the cents scale.
        for (int i = 1; i <= kGlidePoints; ++i) {
            // t runs from 1/12 to 1, since the start point is already on the path. Halfway from
            // 200 to 400 Hz is 300 Hz, about 702 cents up and not 600, hence the several points.
            double t = static_cast<double>(i) / kGlidePoints;
            double hz = s.startHz + (s.endHz - s.startHz) * t;
            path.lineTo(x0 + (x1 - x0) * t, yOf(centsAbove(hz, saHz)));
        }
    }
    painter.drawPath(path);
}

void ContourCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRect area = event->rect();
    painter.fillRect(area, kBackground);
    paintGrid(painter, area);
    paintContour(painter, area);
    paintSung(painter);
    if (playPosition_ >= 0) {
        painter.setPen(QPen(kCursor, 2.0));
        double x = xOf(playPosition_);
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    paintLabels(painter);
}

void ContourCanvas::paintSung(QPainter& painter) const {
    painter.setPen(QPen(kSung, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    bool open = false;
    for (const SungPoint& point : sung_) {
        if (!point.cents) {
            open = false;
            continue;
        }
        QPointF at(xOf(point.sample), yOf(*point.cents));
        if (open) {
            path.lineTo(at);
        } else {
            path.moveTo(at);
            // A frame alone between gaps still shows.
            path.lineTo(at + QPointF(1, 0));
            open = true;
        }
    }
    painter.drawPath(path);
    painter.setPen(QPen(kMark, 2.0));
    for (const SungPoint& mark : marks_) {
        painter.drawEllipse(QPointF(xOf(mark.sample), yOf(mark.cents.value_or(0))), kMarkRadius,
                            kMarkRadius);
    }
}

// The swara names stay at the left edge of what is in sight. Where two are too close to read,
// sa and pa, which every melam has, keep their names.
void ContourCanvas::paintLabels(QPainter& painter) const {
    int left = visibleRegion().boundingRect().left();
    painter.fillRect(QRect(left, 0, kLabelWidth, height()), kBackground);
    painter.setPen(kLabel);
    QFont font = painter.font();
    font.setPointSizeF(8.5);
    painter.setFont(font);
    auto fixed = [](const GuideLine& g) {
        return g.name.compare(QLatin1String("sa"), Qt::CaseInsensitive) == 0 ||
               g.name.compare(QLatin1String("pa"), Qt::CaseInsensitive) == 0;
    };
    std::vector<double> taken;
    for (bool fixedOnes : {true, false}) {
        for (const GuideLine& guide : picture_.guides) {
            double y = yOf(guide.cents);
            bool crowded = std::any_of(taken.begin(), taken.end(), [y](double other) {
                return std::fabs(y - other) < kLabelSpacing;
            });
            if (fixed(guide) != fixedOnes || guide.cents < lowCents_ || guide.cents > highCents_ ||
                crowded) {
                continue;
            }
            taken.push_back(y);
            painter.drawText(QRectF(left + 2, y - 8, kLabelWidth - 6, 16),
                             Qt::AlignRight | Qt::AlignVCenter, guide.name);
        }
    }
}

void ContourCanvas::mousePressEvent(QMouseEvent* event) {
    std::int64_t sample = sampleAt(event->position().x());
    if (sample < 0 || picture_.contour.blockStarts.size() < 2) {
        return;
    }
    emit blockClicked(blockAtSample(picture_.contour, sample));
}

} // namespace melodra::contour::view
