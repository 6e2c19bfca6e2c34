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
}

void ChartImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->buttons(), at.x(), at.y());
}

void ChartImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons(), at.x(), at.y());
}

} // namespace qex
