// The stage's route on the map as the route measure reads it: its points in block order, where
// its checkpoint markers stand, and the buildings of the isolated buildings block beside it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/messages.h"
#include "model/profile_parser.h"

namespace qex::analysis {

struct MapPoint {
    double x = 0, y = 0; // [map units]
};

// Why a route cannot be drawn; None for a drawable one.
enum class RouteFault { None, NoTopBlock, TooFewPoints, AllPointsEqual, NotANumber };

struct RouteMap {
    std::vector<MapPoint> points;     // the route, first to last
    std::vector<double> along;        // [map units] length of the route from its first point to each point
    std::vector<std::size_t> markers; // per checkpoint marker: the number of route points in front of it
    std::vector<MapPoint> buildings;  // the x/y pairs of the isolated buildings
    RouteFault fault = RouteFault::None;
    ParseStop stop; // NotANumber: the value that does not convert (or whose step runs out of range)

    double Length() const { return along.empty() ? 0.0 : along.back(); } // [map units]
    bool Drawable() const { return fault == RouteFault::None; }
    // [map units] where marker k stands along the route: at the last point in front of it, 0 when
    // it comes before the first point. The step that crosses a marker belongs to the stretch after
    // it, as the route measure counts it.
    double MarkerAlong(std::size_t k) const;
};

// Never raises: what the route does not allow is in fault. The points are read by the same
// rounds as the route measure's, so the map shows exactly what the stretch lengths measure.
RouteMap ReadRouteMap(std::string_view document);

// The words for a route that cannot be drawn or aligned to; "" for a drawable one.
std::string RouteFaultMessage(const RouteMap& route, const MessageTable& messages);

} // namespace qex::analysis
