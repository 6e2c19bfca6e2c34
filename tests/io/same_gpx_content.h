// Two readings of a GPS file compared to the last bit: shared by the io tests and the fuzz target
// that hold the direct scan to the XML tree's reading.
#pragma once

#include <cstring>
#include <string>

#include "io/gpx_reader.h"

namespace qex::test {

// What differs first between a and b (every double compared bit for bit), empty when nothing.
inline std::string GpxDifference(const GpxContent& a, const GpxContent& b) {
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const auto points = [&](const std::vector<GpsPoint>& p, const std::vector<GpsPoint>& q) -> std::string {
        if (p.size() != q.size()) return std::to_string(p.size()) + " points against " + std::to_string(q.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            if (!same(p[i].latitude, q[i].latitude) || !same(p[i].longitude, q[i].longitude) ||
                !same(p[i].elevation, q[i].elevation))
                return "point " + std::to_string(i);
        return {};
    };
    if (a.tracks.size() != b.tracks.size())
        return std::to_string(a.tracks.size()) + " tracks against " + std::to_string(b.tracks.size());
    for (std::size_t t = 0; t < a.tracks.size(); ++t) {
        const GpsTrack& x = a.tracks[t];
        const GpsTrack& y = b.tracks[t];
        const std::string where = "track " + std::to_string(t) + ": ";
        if (x.name != y.name) return where + "name '" + x.name + "' against '" + y.name + "'";
        if (x.route != y.route) return where + "route";
        if (x.time != y.time) return where + "time '" + x.time + "' against '" + y.time + "'";
        if (x.segmentStarts != y.segmentStarts) return where + "segments";
        if (const std::string d = points(x.points, y.points); !d.empty()) return where + d;
    }
    if (const std::string d = points(a.waypoints, b.waypoints); !d.empty()) return "waypoints: " + d;
    return {};
}

} // namespace qex::test
