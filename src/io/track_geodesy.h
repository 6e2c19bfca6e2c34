// Distances along a GPS track, measured on the WGS84 ellipsoid.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "io/gpx_reader.h"

namespace qex {

// [m] from the first point to each point, summed over the geodesics between neighbours;
// horizontal (elevations do not lengthen the road). The first entry is 0.
std::vector<double> TrackDistances(std::span<const GpsPoint> track);

// [m] along the track to the place on it nearest to point, or nothing when that place lies
// farther than maxOffset [m] from point. distances: TrackDistances(track).
std::optional<double> DistanceAlongTrack(const GpsPoint& point, std::span<const GpsPoint> track,
                                         std::span<const double> distances, double maxOffset);

} // namespace qex
