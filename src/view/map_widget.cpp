/*
 * Turns mouse and wheel input into zooming, panning and fitting of the map view, then asks Qt for
 * a repaint. A left click or drag does not move the cursor itself: it emits the picked distance,
 * and the cursor changes when SetCursorDistance is called.
 */
#include "view/map_widget.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qex::view {

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
    // Paint covers the whole widget with the layer, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 120);
    view_.Resize(width(), height());
}

void MapWidget::SetRoute(analysis::RouteMap route, const QString& words) {
    view_.SetRoute(std::move(route), words);
    update();
}

void MapWidget::SetFlipY(bool flip) {
    view_.SetFlipY(flip);
    update();
}

void MapWidget::SetCursorDistance(std::optional<double> km, double totalKm) {
    totalKm_ = totalKm;
    view_.SetCursor(km, totalKm);
    update();
}

void MapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    view_.Paint(painter);
}

void MapWidget::resizeEvent(QResizeEvent*) { view_.Resize(width(), height()); }

void MapWidget::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units: two notches give 1.25 * 1.25 = 1.5625, one notch back
    // gives 0.8. Finer devices yield fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    view_.ZoomAt(event->position(), std::pow(1.25, steps));
    update();
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = event->position();
    if (event->button() == Qt::LeftButton) Pick(event->position());
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & (Qt::MiddleButton | Qt::RightButton)) {
        view_.PanBy(event->position() - dragFrom_);
        // Moving the start along makes each event pan by the new movement only; otherwise earlier
        // movement would be added again.
        dragFrom_ = event->position();
        update();
    } else if (event->buttons() & Qt::LeftButton) {
        Pick(event->position());
    }
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    view_.Fit();
    update();
}

void MapWidget::Pick(QPointF at) {
    if (const std::optional<double> km = view_.DistanceAt(at, totalKm_)) emit distancePicked(*km);
}

} // namespace qex::view
