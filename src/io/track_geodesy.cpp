#include "io/track_geodesy.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "io/file_read.h"

namespace qex {

namespace {

// The sine and cosine of x [degrees], as GeographicLib's Math::sincosd gives them: x is first
// reduced exactly to [-45, 45] (and a quadrant) and then taken in radians. For a latitude or a
// longitude the quadrant follows from comparisons and the reduction is one exact subtraction,
// which costs a fraction of the remquo it stands for.
void SinCosDegrees(double x, double& sinX, double& cosX) {
    double r = 0;
    int q = 0;
    const double size = std::abs(x);
    if (size <= 180) {
        // remquo's quotient: the nearest whole number of right angles, the even one at a tie.
        q = size <= 45 ? 0 : size < 135 ? 1 : 2;
        if (x < 0) q = -q;
        r = x - q * 90.0; // exact: x and q * 90 lie within a factor of two of each other
        if (r == 0) r = std::copysign(0.0, x);
    } else {
        r = std::remquo(x, 90.0, &q);
    }
    r *= std::numbers::pi / 180;
    const double s = std::sin(r), c = std::cos(r);
    switch (static_cast<unsigned>(q) & 3U) {
    case 0U:
        sinX = s;
        cosX = c;
        break;
    case 1U:
        sinX = c;
        cosX = -s;
        break;
    case 2U:
        sinX = -s;
        cosX = -c;
        break;
    default:
        sinX = -c;
        cosX = s;
        break;
    }
    cosX += 0.0;
    if (sinX == 0) sinX = std::copysign(sinX, x);
}

} // namespace

Surface OnEllipsoid(const GpsPoint& p) {
    // WGS84, and the arithmetic of GeographicLib's Geocentric::Forward at height 0.
    constexpr double kA = 6378137, kF = 1 / (298257223563.0 / 1000000000), kE2 = kF * (2 - kF),
                     kE2m = (1 - kF) * (1 - kF);
    double sinPhi = 0, cosPhi = 0, sinLambda = 0, cosLambda = 0;
    SinCosDegrees(std::abs(p.latitude) > 90 ? std::numeric_limits<double>::quiet_NaN() : p.latitude, sinPhi, cosPhi);
    SinCosDegrees(p.longitude, sinLambda, cosLambda);
    const double n = kA / std::sqrt(1 - kE2 * (sinPhi * sinPhi));
    const double x = (n + 0.0) * cosPhi;
    return {x * cosLambda, x * sinLambda, (kE2m * n + 0.0) * sinPhi};
}

std::vector<double> TrackDistances(std::span<const GpsPoint> track) {
    // A step shorter than kChordReach is measured as the straight line between its ends on the
    // ellipsoid's surface: it falls short of the geodesic by about s^3 / (24 R^2), a micrometre
    // at 1 km, and costs a fraction of a geodesic. Longer steps (a route's sparse points) take
    // the geodesic itself.
    constexpr double kChordReach = 1000; // [m]
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    std::vector<double> distances;
    distances.reserve(track.size());
    AdviseLargePages(distances.data(), track.size() * sizeof(double));
    distances.resize(track.size());
    Surface before{};
    for (std::size_t i = 0; i < track.size(); ++i) {
        const Surface here = OnEllipsoid(track[i]);
        if (i > 0) {
            const GpsPoint& a = track[i - 1];
            const GpsPoint& b = track[i];
            const double dx = here.x - before.x, dy = here.y - before.y, dz = here.z - before.z;
            double step = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (a.latitude == b.latitude && a.longitude == b.longitude)
                step = 0;
            else if (step >= kChordReach)
                wgs84.Inverse(a.latitude, a.longitude, b.latitude, b.longitude, step);
            distances[i] = distances[i - 1] + step;
        }
        before = here;
    }
    return distances;
}

TrackLocator::TrackLocator(std::span<const GpsPoint> track, std::span<const double> distances)
    : track_(track), distances_(distances) {
    const auto widen = [](Block& block, const Block& part) {
        block.minLatitude = std::min(block.minLatitude, part.minLatitude);
        block.maxLatitude = std::max(block.maxLatitude, part.maxLatitude);
        block.minLongitude = std::min(block.minLongitude, part.minLongitude);
        block.maxLongitude = std::max(block.maxLongitude, part.maxLongitude);
    };
    std::vector<Block>& leaves = levels_.emplace_back();
    for (std::size_t first = 0; first < track.size(); first += kFanOut) {
        Block block{first, std::min(first + kFanOut, track.size()), HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
        for (std::size_t i = first; i <= std::min(block.end, track.size() - 1); ++i) {
            const GpsPoint& p = track[i];
            widen(block, {i, i, p.latitude, p.latitude, p.longitude, p.longitude});
        }
        leaves.push_back(block);
    }
    while (levels_.back().size() > kFanOut) {
        const std::vector<Block>& below = levels_.back();
        std::vector<Block> level;
        for (std::size_t first = 0; first < below.size(); first += kFanOut) {
            Block block = below[first];
            for (std::size_t i = first + 1; i < std::min(first + kFanOut, below.size()); ++i) {
                widen(block, below[i]);
                block.end = below[i].end;
            }
            level.push_back(block);
        }
        levels_.push_back(std::move(level));
    }
}

std::optional<double> TrackLocator::DistanceAlong(const GpsPoint& point, double maxOffset) const {
    // Each step of the track is short enough to be straight in a plane around point; the
    // plane finds the nearest place, the ellipsoid measures how far it is.
    constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
    const double east = kMetresPerDegree * std::cos(point.latitude * std::numbers::pi / 180);
    const auto x = [&](const GpsPoint& p) { return std::remainder(p.longitude - point.longitude, 360.0) * east; };
    const auto y = [&](const GpsPoint& p) { return (p.latitude - point.latitude) * kMetresPerDegree; };
    // [m] in that plane from point to a block's bounds, longitudes taken round the globe; a
    // block across the date line is always searched.
    const auto gap = [&](const Block& b) {
        const double south = std::max({0.0, b.minLatitude - point.latitude, point.latitude - b.maxLatitude});
        const double span = b.maxLongitude - b.minLongitude;
        if (span > 180) return south * kMetresPerDegree;
        const double from = std::remainder(b.minLongitude - point.longitude, 360.0), to = from + span;
        double west = 0;
        if (from > 0)
            west = std::min(from, 360 - to);
        else if (to < 0)
            west = std::min(-to, 360 + from);
        return std::hypot(south * kMetresPerDegree, west * east);
    };
    // The plane and the ellipsoid differ by far less than this near the point.
    const double reach = 2 * maxOffset + 1;
    double best = INFINITY, bestT = 0;
    std::size_t bestStep = 0;
    const auto search = [&](const auto& self, std::size_t level, std::size_t index) -> void {
        const Block& block = levels_[level][index];
        if (gap(block) > reach) return;
        if (level > 0) {
            const std::size_t end = std::min((index + 1) * kFanOut, levels_[level - 1].size());
            for (std::size_t part = index * kFanOut; part < end; ++part) self(self, level - 1, part);
            return;
        }
        for (std::size_t i = block.first; i < block.end; ++i) {
            const std::size_t j = std::min(i + 1, track_.size() - 1);
            const double ax = x(track_[i]), ay = y(track_[i]), bx = x(track_[j]), by = y(track_[j]);
            const double dx = bx - ax, dy = by - ay, squared = dx * dx + dy * dy;
            const double t = squared > 0 ? std::clamp(-(ax * dx + ay * dy) / squared, 0.0, 1.0) : 0.0;
            const double off = std::hypot(ax + t * dx, ay + t * dy);
            if (off < best) {
                best = off;
                bestStep = i;
                bestT = t;
            }
        }
    };
    for (std::size_t i = 0; i < levels_.back().size(); ++i) search(search, levels_.size() - 1, i);
    if (best == INFINITY) return std::nullopt;
    const std::size_t next = std::min(bestStep + 1, track_.size() - 1);
    const GpsPoint& a = track_[bestStep];
    const GpsPoint& b = track_[next];
    double offset = 0;
    GeographicLib::Geodesic::WGS84().Inverse(
        point.latitude, point.longitude, a.latitude + bestT * (b.latitude - a.latitude),
        a.longitude + bestT * std::remainder(b.longitude - a.longitude, 360.0), offset);
    if (!(offset <= maxOffset)) return std::nullopt;
    return distances_[bestStep] + bestT * (distances_[next] - distances_[bestStep]);
}

} // namespace qex
