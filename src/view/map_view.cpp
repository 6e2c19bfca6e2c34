/*
 * Draws the stage's route into a cached image and puts the cursor over it at each paint. Changes
 * of route, size, flip, zoom or pan only mark the layer stale; Layer redraws it when it is next
 * asked for, so several changes in a row cost one drawing. Moving the cursor leaves the layer as
 * it is. The viewport converts between map points and pixels for both drawing and picking, and
 * fitted_ records whether it follows the route and size or was set by zooming and panning.
 */
#include "view/map_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QBuffer>
#include <QPainter>

#include "model/extended.h"
#include "view/chart_view.h"

namespace qex::view {
namespace {

using analysis::MapPoint;
using analysis::PixelPoint;

constexpr int kFitMargin = 12;           // [px] between the fitted route and the edges
constexpr double kDrawnStep = 1.5;       // [px] the least step drawn on screen (x and y added)
constexpr std::size_t kStrokePiece = 64; // points stroked at once on screen

QPointF Pixel(const analysis::MapViewport& v, MapPoint p) {
    const PixelPoint px = v.ToPixel(p);
    return {px.x, px.y};
}

void Dot(QPainter& painter, QPointF at, double radius, const QColor& fill, const QColor& line) {
    painter.setPen(QPen(line, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(at, radius, radius);
}

} // namespace

// The old cursor is a point on the old route, so it is dropped; the caller sets it anew. Fit reads
// route_ and therefore comes after the assignment.
void MapView::SetRoute(analysis::RouteMap route, QString words) {
    route_ = std::move(route);
    words_ = std::move(words);
    cursor_.reset();
    if (fitted_) Fit();
    stale_ = true;
}

void MapView::Resize(int width, int height) {
    if (width == viewport_.width && height == viewport_.height) return;
    viewport_.width = width;
    viewport_.height = height;
    if (fitted_) Fit();
    stale_ = true;
}

// Changes the viewport in place, which keeps zoom and pan. flipY_ is held as well because Fit
// builds a new viewport from it.
void MapView::SetFlipY(bool flip) {
    if (flip == flipY_) return;
    flipY_ = flip;
    viewport_.flipY = flip;
    stale_ = true;
}

void MapView::Fit() {
    viewport_ =
        analysis::FitMap(analysis::BoundsOf(route_.points), viewport_.width, viewport_.height, flipY_, kFitMargin);
    fitted_ = true;
    stale_ = true;
}

void MapView::ZoomAt(QPointF at, double factor) {
    if (!route_.Drawable()) return;
    viewport_ = analysis::ZoomAt(viewport_, {at.x(), at.y()}, factor);
    fitted_ = false;
    stale_ = true;
}

void MapView::PanBy(QPointF by) {
    if (!route_.Drawable()) return;
    viewport_ = analysis::PanBy(viewport_, by.x(), by.y());
    fitted_ = false;
    stale_ = true;
}

// The cursor is cleared first, so unusable input leaves none rather than the previous one. Writing
// !(totalKm > 0) also turns away a NaN, which totalKm <= 0 would let through.
void MapView::SetCursor(std::optional<double> km, double totalKm) {
    cursor_.reset();
    if (!km || !route_.Drawable() || route_.points.empty() || !(totalKm > 0)) return;
    cursor_ = analysis::PointAlong(route_, analysis::AlongOfDistance(route_.Length(), *km, totalKm));
}

std::optional<double> MapView::DistanceAt(QPointF at, double totalKm) const {
    if (!route_.Drawable() || route_.points.empty() || !(totalKm > 0)) return std::nullopt;
    const double along = analysis::NearestAlong(route_, viewport_.ToMap({at.x(), at.y()}));
    return analysis::DistanceOfAlong(route_.Length(), along, totalKm);
}

// The size is held to at least 1 x 1, so that an image can be allocated before the view has been
// given a size. stale_ is cleared only after the drawing.
const QImage& MapView::Layer() {
    const QSize size(std::max(1, viewport_.width), std::max(1, viewport_.height));
    if (!stale_ && layer_.size() == size) return layer_;
    if (layer_.size() != size) layer_ = ChartImage(size);
    QPainter painter(&layer_);
    DrawMap(painter, false);
    stale_ = false;
    return layer_;
}

void MapView::Paint(QPainter& painter) {
    painter.drawImage(0, 0, Layer());
    PaintCursor(painter);
}

void MapView::PaintVector(QPainter& painter) const {
    DrawMap(painter, true);
    PaintCursor(painter);
}

void MapView::DrawMap(QPainter& painter, bool everyPoint) const {
    const QRectF area(0, 0, viewport_.width, viewport_.height);
    painter.fillRect(area, Qt::white);
    if (!route_.Drawable()) {
        painter.setPen(Qt::black);
        painter.drawText(area.adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, words_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Buildings are 3 px squares around their point, so one centred just outside the area can
    // still show at its edge; the 4 px margin keeps those.
    const QRectF near = area.adjusted(-4, -4, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMapBuildingColour);
    for (const MapPoint& b : route_.buildings) {
        const QPointF at = Pixel(viewport_, b);
        if (near.contains(at)) painter.drawRect(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 3));
    }

    // On screen a step shorter than a pixel or two adds nothing but time: only the points that
    // reach that far from the last one drawn are kept, and the line is stroked in short pieces
    // (one smoothed stroke of thousands of points costs several times as much). A vector picture
    // keeps every point in one polyline.
    std::vector<QPointF> line;
    line.reserve(everyPoint ? route_.points.size() : 4096);
    // Each point is measured from the last one kept, not from its predecessor, so that small steps
    // add up. After (10, 10), the point (10.6, 10.4) is 1.0 away and skipped; (11.2, 10.5) is 1.7
    // away and kept.
    for (const MapPoint& p : route_.points) {
        const QPointF at = Pixel(viewport_, p);
        if (!everyPoint && !line.empty() &&
            std::fabs(at.x() - line.back().x()) + std::fabs(at.y() - line.back().y()) < kDrawnStep)
            continue;
        line.push_back(at);
    }
    // The thinning may have skipped the last point, and the line must reach the finish dot. If it
    // was kept, the repeated point does no harm.
    if (!everyPoint) line.push_back(Pixel(viewport_, route_.points.back()));
    painter.setPen(QPen(kMapRouteColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const std::size_t piece = everyPoint ? line.size() : kStrokePiece; // pieces share their end points
    // Advancing by piece - 1 makes each piece start at the point where the one before ended, which
    // leaves no gap. 150 points are drawn as 0 to 63, 63 to 126 and 126 to 149. With everyPoint,
    // the first pass takes the whole line and ends the loop.
    for (std::size_t i = 0; i + 1 < line.size(); i += piece - 1)
        painter.drawPolyline(line.data() + i, static_cast<int>(std::min(piece, line.size() - i)));

    for (std::size_t k = 0; k < route_.markers.size(); ++k) {
        Dot(painter, Pixel(viewport_, analysis::PointAlong(route_, route_.MarkerAlong(k))), 4, kMapMarkerColour,
            Qt::white);
    }
    // Drawn last, so that checkpoint markers do not cover them. Where a route ends at its start,
    // the finish dot hides the start dot.
    Dot(painter, Pixel(viewport_, route_.points.front()), 5.5, kMapStartColour, Qt::white);
    Dot(painter, Pixel(viewport_, route_.points.back()), 5.5, kMapFinishColour, Qt::white);
}

void MapView::PaintCursor(QPainter& painter) const {
    if (!cursor_) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kMapCursorColour, 2));
    painter.setBrush(Qt::NoBrush);
    const QPointF at = Pixel(viewport_, *cursor_);
    painter.drawEllipse(at, 7, 7);
    painter.setBrush(kMapCursorColour);
    painter.drawEllipse(at, 2, 2);
}

QByteArray EncodeMap(MapView& map, PictureType type) {
    if (type == PictureType::Svg) {
        return EncodeSvg(
            map.Layer().size(), QStringLiteral("Qex-Profiler map"),
            [&](QPainter& painter) { map.PaintVector(painter); }, "the map");
    }
    // A deep copy, so that the cursor is painted into the exported picture and not into the cached
    // layer.
    QImage image = map.Layer().copy();
    {
        QPainter painter(&image);
        map.Paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Error("Cannot encode the map as PNG");
    return bytes;
}

} // namespace qex::view
