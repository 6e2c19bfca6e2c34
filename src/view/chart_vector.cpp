#include "view/chart_vector.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include "view/chart_grid.h"
#include "view/chart_paint.h"

namespace qex::view {
namespace {

// The pixels a raster segment covers, as one rectangle.
QRectF SegmentBox(const Segment& s) {
    std::int64_t x0, x1, y0, y1;
    SegmentSpan(s.from.x, s.to.x, x0, x1);
    SegmentSpan(s.from.y, s.to.y, y0, y1);
    return QRectF(static_cast<qreal>(x0), static_cast<qreal>(y0), static_cast<qreal>(x1 - x0 + 1),
                  static_cast<qreal>(y1 - y0 + 1));
}

void PaintSegments(QPainter& painter, std::span<const Segment> segments, QRgb colour, int width, int height) {
    const QRectF chart(0, 0, width, height);
    for (const Segment& s : segments)
        if (s.from != s.to) painter.fillRect(SegmentBox(s).intersected(chart), QColor(colour));
}

// Pixel centres of the raster's vertices.
QPointF Centre(const PixelPoint& p) { return {static_cast<qreal>(p.x) + 0.5, static_cast<qreal>(p.y) + 0.5}; }

void PaintProfile(QPainter& painter, const PointList& polygon, QRgb colour, const RaceBookScene& scene) {
    QPolygonF shape;
    for (int i = 0; i < polygon.count; ++i) shape << Centre(polygon.points[static_cast<std::size_t>(i)]);
    const int sections = polygon.count - 3; // start point, the sections' ends, two base corners
    if (scene.slopeColours && sections >= 0 && scene.line.size() == static_cast<std::size_t>(sections) + 1) {
        const qreal base = shape.back().y();
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < sections; ++i) {
            const analysis::ProfilePoint& a = scene.line[static_cast<std::size_t>(i)];
            const analysis::ProfilePoint& b = scene.line[static_cast<std::size_t>(i) + 1];
            if (a.km == b.km) continue;
            const QPointF p = shape[i], q = shape[i + 1];
            painter.setBrush(QColor(GradientColour(analysis::ClassOfGradient(analysis::Gradient(a, b)))));
            painter.drawPolygon(QPolygonF{p, q, QPointF(q.x(), base), QPointF(p.x(), base)});
        }
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setBrush(QColor(colour));
    }
    painter.setPen(QPen(QColor(colour), 1));
    painter.drawPolygon(shape, Qt::OddEvenFill);
}

} // namespace

void PaintChartVector(QPainter& painter, const QFont& font, int width, int height, const ProfileLayers& layers,
                      const RaceBookScene& scene) {
    painter.save();
    painter.setClipRect(QRect(0, 0, width, height));
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    const ChartGrid grid = GridOf(scene.chart, width, height);
    PaintSegments(painter, grid.horizontal, qRgb(0, 0, 0), width, height);
    PaintSegments(painter, grid.vertical, qRgb(0, 0, 0), width, height);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (const TextAnchor& label : grid.kilometres) PaintLabel(painter, metrics, label);
    for (const TextAnchor& label : grid.metres) PaintLabel(painter, metrics, label);

    if (layers.polygon) PaintProfile(painter, *layers.polygon, layers.polygonColour, scene);
    for (const SegmentLayer& layer : layers.segments)
        PaintSegments(painter, layer.segments, layer.colour, width, height);
    if (scene.slopeColours) {
        PaintClimbLabels(painter, font, scene.line, scene.climbs, scene.scale);
        PaintLegend(painter, font, width);
        PaintTitle(painter, font, scene.title);
    }
    painter.restore();
}

} // namespace qex::view
