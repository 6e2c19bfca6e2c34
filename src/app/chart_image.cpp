#include "app/chart_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace qex {

ChartImage::ChartImage(QWidget* parent) : QWidget(parent) {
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
        painter.drawPolyline(overlayLine_);
    }
}

void ChartImage::SetOverlayLine(QPolygonF line) {
    overlayLine_ = std::move(line);
    update();
}

void ChartImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (pick_ && event->button() == Qt::LeftButton) {
        const std::function<void(QPoint)> pick = std::move(pick_);
        pick_ = nullptr;
        pick(at);
        return;
    }
    emit MouseDown(event->buttons(), at.x(), at.y());
}

void ChartImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons(), at.x(), at.y());
}

} // namespace qex
