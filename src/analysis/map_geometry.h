// Where the map route lands on a picture (one scale for x and y, y upward unless flipped), the
// zoom and pan of that placing, and the link between a place on the route and a distance on the
// profile: the whole route is laid onto the profile's total distance, as the chart's route lines
// lay it, so a fraction of the one is the same fraction of the other.
#pragma once

#include <span>

#include "analysis/route_map.h"

namespace qex::analysis {

struct MapBounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0; // [map units]
};
// The smallest box around points; all zero for none.
MapBounds BoundsOf(std::span<const MapPoint> points);

struct PixelPoint {
    double x = 0, y = 0; // [px] from the picture's top-left corner
};

struct MapViewport {
    MapPoint center;           // [map units] shown at the picture's middle
    double scale = 1;          // [px per map unit], the same for x and y
    bool flipY = false;        // y grows downward, as on a screen, in place of upward
    int width = 0, height = 0; // [px]

    PixelPoint ToPixel(MapPoint p) const;
    MapPoint ToMap(PixelPoint p) const;
};

// The viewport that shows bounds whole and centred, margin pixels clear of every edge.
MapViewport FitMap(const MapBounds& bounds, int width, int height, bool flipY, int margin);
// The map point under pixel at stays under it while the scale grows by factor.
MapViewport ZoomAt(const MapViewport& view, PixelPoint at, double factor);
// The picture follows a drag of (dx, dy) pixels.
MapViewport PanBy(const MapViewport& view, double dx, double dy);

// [map units] along a route of routeLength for the profile distance km of a profile totalKm long;
// clamped to the route's ends. 0 for a profile without length.
double AlongOfDistance(double routeLength, double km, double totalKm);
// [km] the inverse: the profile distance of a place along the route.
double DistanceOfAlong(double routeLength, double along, double totalKm);

// The route's point `along` map units from its first point, clamped to its ends. The route
// must have a point.
MapPoint PointAlong(const RouteMap& route, double along);
// [map units] along the route to the route's point nearest to p. The route must have a point.
double NearestAlong(const RouteMap& route, MapPoint p);

} // namespace qex::analysis
