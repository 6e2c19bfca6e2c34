// The map of the stage's route: the route, its checkpoint markers, start and finish and the
// buildings, drawn into a cached layer that only a new route, size, zoom or pan redraws; the
// cursor is painted over that layer. The window's map and render-map draw through it alike.
#pragma once

#include <optional>

#include <QImage>
#include <QPointF>
#include <QString>

#include "analysis/map_geometry.h"
#include "analysis/route_map.h"
#include "view/chart_export.h"

class QPainter;

namespace qex::view {

// Colours of the map.
inline const QColor kMapRouteColour{0, 0, 160};
inline const QColor kMapBuildingColour{150, 150, 150};
inline const QColor kMapMarkerColour{255, 0, 0}; // as the chart's checkpoint markers
inline const QColor kMapStartColour{0, 128, 0};
inline const QColor kMapFinishColour{0, 0, 0};
inline const QColor kMapCursorColour{128, 0, 0}; // as the chart's cursor line

class MapView {
public:
    // words: what the map says in place of a route that cannot be drawn.
    void SetRoute(analysis::RouteMap route, QString words);
    const analysis::RouteMap& Route() const { return route_; }
    void Resize(int width, int height);
    void SetFlipY(bool flip);
    bool FlipY() const { return flipY_; }

    // Shows the whole route; a new route keeps the zoom and pan only while they fit.
    void Fit();
    void ZoomAt(QPointF at, double factor);
    void PanBy(QPointF by);
    const analysis::MapViewport& Viewport() const { return viewport_; }

    // The cursor at profile distance km of a profile totalKm long; none: no cursor.
    void SetCursor(std::optional<double> km, double totalKm);
    std::optional<analysis::MapPoint> CursorPoint() const { return cursor_; }
    // [km] the profile distance of the route's place nearest to pixel at; none without a route.
    std::optional<double> DistanceAt(QPointF at, double totalKm) const;

    // The cached layer, redrawn when stale.
    const QImage& Layer();
    // The layer with the cursor over it.
    void Paint(QPainter& painter);
    // The whole map drawn as shapes (every route point a vertex of one polyline), for SVG.
    void PaintVector(QPainter& painter) const;

private:
    void DrawMap(QPainter& painter, bool everyPoint) const;
    void PaintCursor(QPainter& painter) const;

    analysis::RouteMap route_;
    QString words_;
    analysis::MapViewport viewport_;
    bool flipY_ = false;
    bool fitted_ = true;
    std::optional<analysis::MapPoint> cursor_;
    QImage layer_;
    bool stale_ = true;
};

// The map with its cursor, encoded. Raises qex::Error when the picture cannot be encoded.
QByteArray EncodeMap(MapView& map, PictureType type);

} // namespace qex::view
