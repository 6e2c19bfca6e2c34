// GPX files made from a known profile: a road that winds over the ellipsoid, sampled at
// irregular steps, with noise on the elevation. Shared by the io tests and the benchmarks.
#pragma once

#include <GeographicLib/Geodesic.hpp>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/profile_sample.h"

namespace qex::test {

struct GeneratedTrack {
    std::string gpx;
    double length = 0; // [m] geodesic length of the road
    std::size_t points = 0;
};

// The known profile's altitude at distance d [m] along its corners (piecewise linear).
inline double ProfileAt(const std::vector<ProfileSample>& corners, double d) {
    for (std::size_t c = 1; c < corners.size(); ++c)
        if (d <= corners[c].distance || c + 1 == corners.size()) {
            const ProfileSample& a = corners[c - 1];
            const ProfileSample& b = corners[c];
            return a.altitude + (b.altitude - a.altitude) * (d - a.distance) / (b.distance - a.distance);
        }
    return corners.front().altitude;
}

struct TrackShape {
    double minStep = 5, maxStep = 30; // [m] between points
    double noise = 3;                 // [m] standard deviation on the elevation
    double latitude = 46.5, longitude = 7.5;
    unsigned seed = 1;
};

// Every point on the corners' profile at its distance, the road turning slowly; the corners
// themselves are points too when exact (no noise), so the profile is met exactly.
inline GeneratedTrack GenerateTrack(const std::vector<ProfileSample>& corners, const TrackShape& shape,
                                    const std::string& waypoints = "") {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    std::mt19937 random(shape.seed);
    std::uniform_real_distribution<double> step(shape.minStep, shape.maxStep), turn(-4, 4);
    std::normal_distribution<double> noise(0, shape.noise);
    GeneratedTrack track;
    track.gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
                waypoints + "<trk><name>road</name><trkseg>\n";
    double lat = shape.latitude, lon = shape.longitude, azimuth = 30, d = 0;
    const double end = corners.back().distance;
    std::size_t next = 1;
    char line[160];
    while (true) {
        const double e = ProfileAt(corners, d) + (shape.noise > 0 ? noise(random) : 0);
        std::snprintf(line, sizeof line, "<trkpt lat=\"%.9f\" lon=\"%.9f\"><ele>%.3f</ele></trkpt>\n", lat, lon, e);
        track.gpx += line;
        ++track.points;
        if (d >= end) break;
        double s = step(random);
        if (shape.noise == 0 && next < corners.size() && d + s > corners[next].distance)
            s = corners[next++].distance - d;
        s = std::min(s, end - d);
        double lat2, lon2, azi2;
        wgs84.Direct(lat, lon, azimuth, s, lat2, lon2, azi2);
        lat = lat2;
        lon = lon2;
        azimuth = azi2 + turn(random);
        d += s;
        track.length += s;
        if (shape.noise == 0 && next < corners.size() && d >= corners[next].distance) ++next;
    }
    track.gpx += "</trkseg></trk>\n</gpx>\n";
    return track;
}

} // namespace qex::test
