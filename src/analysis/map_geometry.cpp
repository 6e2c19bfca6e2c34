/*
 * Converts between map units and picture pixels, and between profile kilometres and places on the
 * route. ToPixel and ToMap undo each other; the viewport that FitMap builds feeds both, and ZoomAt
 * and PanBy return changed copies of it. PointAlong and NearestAlong link route length to map
 * points, reading points and along by the same index.
 */
#include "analysis/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qex::analysis {

MapBounds BoundsOf(std::span<const MapPoint> points) {
    if (points.empty()) return {};
    MapBounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const MapPoint& p : points) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

PixelPoint MapViewport::ToPixel(MapPoint p) const {
    const double dy = (p.y - center.y) * scale;
    // Pixel rows grow downward, so an unflipped y is negated: with height 100, center.y 10 and
    // scale 2, y = 15 lands on row 40, flipped on row 60.
    return {width / 2.0 + (p.x - center.x) * scale, height / 2.0 + (flipY ? dy : -dy)};
}

MapPoint MapViewport::ToMap(PixelPoint p) const {
    const double dy = (p.y - height / 2.0) / scale;
    return {center.x + (p.x - width / 2.0) / scale, center.y + (flipY ? dy : -dy)};
}

MapViewport FitMap(const MapBounds& bounds, int width, int height, bool flipY, int margin) {
    MapViewport view;
    view.width = width;
    view.height = height;
    view.flipY = flipY;
    view.center = {(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2};
    // At least one pixel of room stays, so a margin of half the picture or more can't make the
    // scale zero or negative.
    const double roomX = std::max(1, width - 2 * margin), roomY = std::max(1, height - 2 * margin);
    const double extentX = bounds.maxX - bounds.minX, extentY = bounds.maxY - bounds.minY;
    // A route along one axis has no extent on the other: only the one it has decides.
    double scale = std::numeric_limits<double>::infinity();
    if (extentX > 0) scale = roomX / extentX;
    if (extentY > 0) scale = std::min(scale, roomY / extentY);
    // Still infinite when both extents are 0, as for a single point.
    view.scale = std::isfinite(scale) ? scale : 1.0;
    return view;
}

MapViewport ZoomAt(const MapViewport& view, PixelPoint at, double factor) {
    const MapPoint fixed = view.ToMap(at);
    MapViewport zoomed = view;
    zoomed.scale = view.scale * factor;
    // Measured with the old centre and the new scale. At width 200, centre 0 and scale 1, pixel
    // 150 shows x = 50; doubled it shows 25, so the centre moves by 25.
    const MapPoint drifted = zoomed.ToMap(at);
    zoomed.center.x += fixed.x - drifted.x;
    zoomed.center.y += fixed.y - drifted.y;
    return zoomed;
}

MapViewport PanBy(const MapViewport& view, double dx, double dy) {
    MapViewport panned = view;
    panned.center.x -= dx / view.scale;
    panned.center.y += (view.flipY ? -dy : dy) / view.scale;
    return panned;
}

double AlongOfDistance(double routeLength, double km, double totalKm) {
    // Written negated so that NaN also gives 0.
    if (!(totalKm > 0)) return 0;
    return std::clamp(km / totalKm, 0.0, 1.0) * routeLength;
}

double DistanceOfAlong(double routeLength, double along, double totalKm) {
    if (!(routeLength > 0)) return 0;
    return std::clamp(along / routeLength, 0.0, 1.0) * totalKm;
}

MapPoint PointAlong(const RouteMap& route, double along) {
    const std::vector<double>& a = route.along;
    // The first vertex strictly beyond along, which passes over repeated vertices: in {0, 4, 4,
    // 10}, 4 finds index 3 and f is 0.
    const auto after = std::upper_bound(a.begin(), a.end(), along);
    if (after == a.begin()) return route.points.front();
    if (after == a.end()) return route.points.back();
    const auto i = static_cast<std::size_t>(after - a.begin());
    const MapPoint from = route.points[i - 1], to = route.points[i];
    const double f = (along - a[i - 1]) / (a[i] - a[i - 1]); // the step is longer than 0: a[i] > along >= a[i-1]
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

double NearestAlong(const RouteMap& route, MapPoint p) {
    const std::vector<MapPoint>& pts = route.points;
    double best = std::numeric_limits<double>::infinity(), bestAlong = 0;
    const auto consider = [&](double dx, double dy, double along) {
        const double d = dx * dx + dy * dy;
        // Strict, so the earliest of equally near places wins.
        if (d < best) {
            best = d;
            bestAlong = along;
        }
    };
    // Covers a route whose points all coincide, where the loop skips every step.
    consider(pts[0].x - p.x, pts[0].y - p.y, 0);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double sx = pts[i].x - pts[i - 1].x, sy = pts[i].y - pts[i - 1].y;
        const double length2 = sx * sx + sy * sy;
        if (length2 == 0) continue;
        // The foot of the perpendicular from p as a fraction of the segment, clamped to its ends.
        const double t = std::clamp(((p.x - pts[i - 1].x) * sx + (p.y - pts[i - 1].y) * sy) / length2, 0.0, 1.0);
        consider(pts[i - 1].x + sx * t - p.x, pts[i - 1].y + sy * t - p.y,
                 route.along[i - 1] + (route.along[i] - route.along[i - 1]) * t);
    }
    return bestAlong;
}

} // namespace qex::analysis
