#include "io/track_geodesy.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace qex {

namespace {

// Geodesic length [m] of the step into each point of [from, to).
void StepLengths(std::span<const GpsPoint> track, std::size_t from, std::size_t to, std::vector<double>& steps) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
        const GpsPoint& a = track[i - 1];
        const GpsPoint& b = track[i];
        if (a.latitude != b.latitude || a.longitude != b.longitude)
            wgs84.Inverse(a.latitude, a.longitude, b.latitude, b.longitude, steps[i]);
    }
}

} // namespace

std::vector<double> TrackDistances(std::span<const GpsPoint> track) {
    // The geodesics are most of the work of a long track's import: two threads share them.
    std::vector<double> distances(track.size(), 0);
    const std::size_t half = track.size() / 2;
    if (track.size() > 100000) {
        std::thread first([&] { StepLengths(track, 0, half, distances); });
        StepLengths(track, half, track.size(), distances);
        first.join();
    } else {
        StepLengths(track, 0, track.size(), distances);
    }
    for (std::size_t i = 1; i < distances.size(); ++i) distances[i] += distances[i - 1];
    return distances;
}

std::optional<double> DistanceAlongTrack(const GpsPoint& point, std::span<const GpsPoint> track,
                                         std::span<const double> distances, double maxOffset) {
    // Each step of the track is short enough to be straight in a plane around point; the
    // plane finds the nearest place, the ellipsoid measures how far it is.
    constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
    const double east = kMetresPerDegree * std::cos(point.latitude * std::numbers::pi / 180);
    const auto x = [&](const GpsPoint& p) { return std::remainder(p.longitude - point.longitude, 360.0) * east; };
    const auto y = [&](const GpsPoint& p) { return (p.latitude - point.latitude) * kMetresPerDegree; };
    double best = INFINITY, along = 0, bestT = 0;
    std::size_t bestStep = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const std::size_t j = std::min(i + 1, track.size() - 1);
        const double ax = x(track[i]), ay = y(track[i]), bx = x(track[j]), by = y(track[j]);
        const double dx = bx - ax, dy = by - ay, squared = dx * dx + dy * dy;
        const double t = squared > 0 ? std::clamp(-(ax * dx + ay * dy) / squared, 0.0, 1.0) : 0.0;
        const double off = std::hypot(ax + t * dx, ay + t * dy);
        if (off < best) {
            best = off;
            bestStep = i;
            bestT = t;
        }
    }
    const GpsPoint& a = track[bestStep];
    const GpsPoint& b = track[std::min(bestStep + 1, track.size() - 1)];
    along = distances[bestStep] + bestT * (distances[std::min(bestStep + 1, track.size() - 1)] - distances[bestStep]);
    double offset = 0;
    GeographicLib::Geodesic::WGS84().Inverse(
        point.latitude, point.longitude, a.latitude + bestT * (b.latitude - a.latitude),
        a.longitude + bestT * std::remainder(b.longitude - a.longitude, 360.0), offset);
    if (!(offset <= maxOffset)) return std::nullopt;
    return along;
}

} // namespace qex
