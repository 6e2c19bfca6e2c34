/*
 * Paints the chart through a QPainter as filled rectangles, paths and texts. The grid and its
 * labels are worked out here from the scene's scale, while the profile and the segments arrive in
 * the layers already as pixels, so both must come from the same scale to line up. Whatever is
 * painted later covers what came before, and the painter's state is given back as it was.
 */
#include "view/chart_vector.h"

#include <map>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "view/chart_grid.h"
#include "view/chart_paint.h"
#include "view/race_book.h"

namespace qex::view {
namespace {

// The pixels a raster segment covers, as one rectangle.
QRectF SegmentBox(const Segment& s) {
    std::int64_t x0, x1, y0, y1;
    // Both ends of a span are covered pixels, hence the + 1 in the sizes: from x = 10 to 4 the
    // span is 5 to 10, a box 6 wide, and equal y values make it 1 high.
    SegmentSpan(s.from.x, s.to.x, x0, x1);
    SegmentSpan(s.from.y, s.to.y, y0, y1);
    return QRectF(static_cast<qreal>(x0), static_cast<qreal>(y0), static_cast<qreal>(x1 - x0 + 1),
                  static_cast<qreal>(y1 - y0 + 1));
}

void PaintSegments(QPainter& painter, std::span<const Segment> segments, QRgb colour, int width, int height) {
    const QRectF chart(0, 0, width, height);
    // A segment with coinciding ends covers nothing, but its spans would still give a box of one
    // pixel, so it is skipped.
    for (const Segment& s : segments)
        if (s.from != s.to) painter.fillRect(SegmentBox(s).intersected(chart), QColor(colour));
}

// Pixel centres of the raster's vertices.
QPointF Centre(const PixelPoint& p) { return {static_cast<qreal>(p.x) + 0.5, static_cast<qreal>(p.y) + 0.5}; }

// Each colour's columns under the outline as one path, their edges on the pixel grid where the
// window's fill changes colour: neighbours share exact edges, so no seam shows between them.
void PaintSlopeFill(QPainter& painter, const QPainterPath& profile, std::span<const QRgb> columns, int height) {
    std::map<QRgb, QPainterPath> byColour;
    // Runs of equal colour become one rectangle each: columns A A B A give A the ranges 0-2 and
    // 3-4 in a single path, and B the range 2-3.
    for (std::size_t from = 0; from < columns.size();) {
        std::size_t to = from + 1;
        while (to < columns.size() && columns[to] == columns[from]) ++to;
        byColour[columns[from]].addRect(QRectF(static_cast<qreal>(from), 0, static_cast<qreal>(to - from), height));
        from = to;
    }
    // With a pen set, every colour's area would get an outline of its own; PaintProfile strokes
    // the whole profile afterwards.
    painter.setPen(Qt::NoPen);
    for (const auto& [colour, area] : byColour) {
        painter.setBrush(QColor(colour));
        painter.drawPath(profile.intersected(area));
    }
}

void PaintProfile(QPainter& painter, const PointList& polygon, QRgb colour, const RaceBookScene& scene, int height) {
    QPolygonF shape;
    for (int i = 0; i < polygon.count; ++i) shape << Centre(polygon.points[static_cast<std::size_t>(i)]);
    if (scene.slopeColours && !scene.columnColours.empty()) {
        QPainterPath profile;
        // The same rule as in drawPolygon below, so a self-crossing outline fills the same regions
        // with slope colours as with the plain colour.
        profile.setFillRule(Qt::OddEvenFill);
        profile.addPolygon(shape);
        profile.closeSubpath();
        PaintSlopeFill(painter, profile, scene.columnColours, height);
        // PaintSlopeFill leaves its last colour in the brush, and drawPolygon would fill over the
        // slopes with it.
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
    QFont small = font;
    small.setPixelSize(kMetreLabelPixels);
    painter.setFont(small);
    const QFontMetrics smallMetrics(small);
    for (const TextAnchor& label : grid.metres) PaintLabel(painter, smallMetrics, label);

    painter.save();
    // This clip replaces the chart-wide one, keeping the profile off the kilometre band and out of
    // the columns left of polygonLeft; the restore brings the wider clip back for the segments and
    // labels.
    painter.setClipRect(QRect(layers.polygonLeft, 0, width - layers.polygonLeft, height - kAxisBand));
    if (layers.polygon) PaintProfile(painter, *layers.polygon, layers.polygonColour, scene, height);
    painter.restore();
    for (const SegmentLayer& layer : layers.segments)
        PaintSegments(painter, layer.segments, layer.colour, width, height);
    if (scene.slopeColours) {
        if (scene.labels) PaintRaceBookLabels(painter, font, *scene.labels);
        PaintTitle(painter, font, scene.title);
    }
    painter.restore();
}

} // namespace qex::view
