/*
 * Copies a picture owned elsewhere to the screen, draws an optional line over it, and turns mouse
 * and wheel events into signals in widget pixels. A left press goes first to a waiting one-shot
 * pick, then to the Shift range drag, and otherwise out as a plain press. The range drag lives in
 * rangeFrom_ from press to release, the middle drag in middleAt_ from step to step. The bitmap is
 * read at each paint, so its owner must keep it alive while it is set.
 */
#include "app/chart_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qex {

ChartImage::ChartImage(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed rectangle
    // itself, also where the bitmap is missing or too small.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void ChartImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (bitmap_) painter.drawImage(event->rect().topLeft(), *bitmap_, event->rect());
    if (!overlayLine_.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 255), 2));
        painter.drawPolyline(ShownOverlayLine());
    }
}

void ChartImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}

QPolygonF ChartImage::ShownOverlayLine() const {
    if (!designedToBitmap_) return overlayLine_;
    QPolygonF shown;
    shown.reserve(overlayLine_.size());
    for (const QPointF& p : overlayLine_) shown << designedToBitmap_(p);
    return shown;
}

void ChartImage::SetOverlayLine(QPolygonF line) {
    overlayLine_ = std::move(line);
    update();
}

void ChartImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (pick_ && event->button() == Qt::LeftButton) {
        // Taken out and cleared before the call, so that pick may arm the next pick with PickOnce
        // without losing it on return.
        const std::function<void(QPoint)> pick = std::move(pick_);
        pick_ = nullptr;
        pick(at);
        return;
    }
    if (event->button() == Qt::MiddleButton) middleAt_ = at;
    if (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier)) {
        rangeFrom_ = at.x();
        emit RangeDragged(rangeFrom_, at.x(), false);
        return;
    }
    emit MouseDown(event->buttons(), at.x(), at.y());
}

void ChartImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->buttons().testFlag(Qt::MiddleButton)) {
        const QPoint step = at - middleAt_;
        middleAt_ = at;
        if (!step.isNull()) emit MiddleDragged(step.x(), step.y());
    }
    if (rangeFrom_ >= 0 && event->buttons().testFlag(Qt::LeftButton)) {
        emit RangeDragged(rangeFrom_, at.x(), false);
        return;
    }
    emit MouseMove(event->buttons(), at.x(), at.y());
}

void ChartImage::mouseReleaseEvent(QMouseEvent* event) {
    if (rangeFrom_ >= 0 && event->button() == Qt::LeftButton) {
        const int from = rangeFrom_;
        rangeFrom_ = -1;
        emit RangeDragged(from, event->position().toPoint().x(), true);
    }
}

// The second press of a double click also presses: the cursor moves, then the fit returns.
void ChartImage::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !event->modifiers().testFlag(Qt::ShiftModifier)) emit LeftDoubleClicked();
}

void ChartImage::wheelEvent(QWheelEvent* event) {
    const QPoint at = event->position().toPoint();
    // Qt counts 120 to a usual wheel notch; a finer wheel sending 30 gives 0.25.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) emit WheelTurned(notches, event->modifiers().testFlag(Qt::ControlModifier), at.x(), at.y());
    event->accept();
}

} // namespace qex
