// Distances along a GPS track, measured on the WGS84 ellipsoid.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "io/gpx_reader.h"

namespace qex {

// A point of the WGS84 ellipsoid's surface in earth-centred coordinates [m].
struct Surface {
    double x, y, z;
};

// The point at height 0, to the last bit as GeographicLib's Geocentric::WGS84().Forward
// places it.
Surface OnEllipsoid(const GpsPoint& p);

// [m] from the first point to each point, summed over the geodesics between neighbours;
// horizontal (elevations do not lengthen the road). The first entry is 0.
std::vector<double> TrackDistances(std::span<const GpsPoint> track);

// The places on a track nearest to points near it. A look-up visits only the parts of the track
// whose bounds come near the point, so that many waypoints on a long track stay fast.
class TrackLocator {
public:
    // distances: TrackDistances(track); both must outlive the locator.
    TrackLocator(std::span<const GpsPoint> track, std::span<const double> distances);

    // [m] along the track to the place on it nearest to point, or nothing when that place lies
    // farther than maxOffset [m] from point.
    std::optional<double> DistanceAlong(const GpsPoint& point, double maxOffset) const;

private:
    // The steps out of points [first, end), with the bounds [degrees] of every point they touch.
    struct Block {
        std::size_t first, end;
        double minLatitude, maxLatitude, minLongitude, maxLongitude;
    };
    static constexpr std::size_t kFanOut = 64;
    std::span<const GpsPoint> track_;
    std::span<const double> distances_;
    // levels_[0]: blocks of kFanOut steps; each further level: blocks of kFanOut blocks below.
    std::vector<std::vector<Block>> levels_;
};

} // namespace qex
