#include "contourview.h"

#include "contourcanvas.h"

#include <QScrollBar>

namespace melodra::contour::view {

ContourView::ContourView(QWidget* parent) : QScrollArea(parent), canvas_(new ContourCanvas) {
    setObjectName("fraContour");
    setWidget(canvas_);
    // The canvas must keep the width it worked out; a resizable widget would be fitted to the
    // viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    // Always there, so that the picture's height never changes when a text grows long.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(canvas_, &ContourCanvas::blockClicked, this, &ContourView::blockClicked);
    // The labels follow the left edge, so a scroll repaints what is in sight.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, canvas_,
            [this] { canvas_->update(); });
}

void ContourView::setPicture(ContourPicture picture) {
    canvas_->setPicture(std::move(picture));
    canvas_->setFixedHeight(viewport()->height());
}

const ContourPicture& ContourView::picture() const {
    return canvas_->picture();
}

int ContourView::currentBlock() const {
    return canvas_->currentBlock();
}

std::int64_t ContourView::playPosition() const {
    return canvas_->playPosition();
}

void ContourView::setSung(std::vector<SungPoint> points) {
    canvas_->setSung(std::move(points));
}

void ContourView::setMarks(std::vector<SungPoint> marks) {
    canvas_->setMarks(std::move(marks));
}

const std::vector<SungPoint>& ContourView::marks() const {
    return canvas_->marks();
}

const std::vector<SungPoint>& ContourView::sung() const {
    return canvas_->sung();
}

void ContourView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    canvas_->setFixedHeight(viewport()->height());
}

void ContourView::setCurrentBlock(int block) {
    canvas_->setCurrentBlock(block);
}

void ContourView::setPlayPosition(std::int64_t sample) {
    canvas_->setPlayPosition(sample);
    if (sample >= 0) {
        // Keeps a third of the viewport free on either side of the cursor: in a view 900 pixels
        // wide it scrolls once the cursor is within 300 of an edge.
        ensureVisible(static_cast<int>(canvas_->xOf(sample)), viewport()->height() / 2,
                      viewport()->width() / 3, 0);
    }
}

} // namespace melodra::contour::view
