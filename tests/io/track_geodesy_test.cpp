/*
 * Checks distances measured along a GPS track, the placing of points on the WGS84 ellipsoid, and
 * the search for the place on a track nearest to a waypoint. GeographicLib is the reference for
 * the first two; the search is compared with a plain scan of every step written here.
 * TrackDistances gives a running total per point, and the locator needs that total beside the
 * track to turn a place on a step into metres from the start. Random inputs come from fixed seeds,
 * so a failing case comes up again on the next run.
 */
#include "io/track_geodesy.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "gpx_track_generator.h"

namespace qex {
namespace {

// Every step of the track searched in the plane around point: what the locator must find.
std::optional<double> NearestByEveryStep(const GpsPoint& point, const std::vector<GpsPoint>& track,
                                         const std::vector<double>& distances, double maxOffset) {
    // About 111195 m to a degree of latitude. The plane only ranks the steps; the offset that
    // counts is measured on the ellipsoid further down.
    constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is half as
    // long as at the equator.
    const double east = kMetresPerDegree * std::cos(point.latitude * std::numbers::pi / 180);
    // The remainder folds the difference into -180 to 180, so 179.95 and -179.95 lie 0.1 degrees
    // apart and not 359.9.
    const auto x = [&](const GpsPoint& p) { return std::remainder(p.longitude - point.longitude, 360.0) * east; };
    const auto y = [&](const GpsPoint& p) { return (p.latitude - point.latitude) * kMetresPerDegree; };
    double best = INFINITY, bestT = 0;
    std::size_t bestStep = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        // The last point is paired with itself, so a track of a single point still yields one
        // candidate step.
        const std::size_t j = std::min(i + 1, track.size() - 1);
        const double ax = x(track[i]), ay = y(track[i]), dx = x(track[j]) - ax, dy = y(track[j]) - ay;
        const double squared = dx * dx + dy * dy;
        // The point is the origin of the plane, so t is the foot of its perpendicular on the step,
        // clamped to the step's ends. With a = (-3, 4) and d = (10, 0), t = 30 / 100 = 0.3 and the
        // foot is (0, 4), 4 m away. A step of no length takes t = 0 instead of dividing by zero.
        const double t = squared > 0 ? std::clamp(-(ax * dx + ay * dy) / squared, 0.0, 1.0) : 0.0;
        // Strictly less: of equally near places the earliest on the track wins, and the locator
        // has to settle ties the same way.
        if (const double off = std::hypot(ax + t * dx, ay + t * dy); off < best) {
            best = off;
            bestStep = i;
            bestT = t;
        }
    }
    // The track must hold at least one point, since the best step is read even if the loop never
    // ran.
    const std::size_t next = std::min(bestStep + 1, track.size() - 1);
    const GpsPoint& a = track[bestStep];
    const GpsPoint& b = track[next];
    double offset = 0;
    GeographicLib::Geodesic::WGS84().Inverse(
        point.latitude, point.longitude, a.latitude + bestT * (b.latitude - a.latitude),
        a.longitude + bestT * std::remainder(b.longitude - a.longitude, 360.0), offset);
    // Written as a negation so that a NaN offset also counts as out of reach.
    if (!(offset <= maxOffset)) return std::nullopt;
    // With distances 100 and 120 at the step's ends and t = 0.25, the result is 105.
    return distances[bestStep] + bestT * (distances[next] - distances[bestStep]);
}

// A road winding from start, one point every 5 to 30 m; it doubles back now and then so that
// far parts of the track pass near each other.
std::vector<GpsPoint> WindingRoad(double latitude, double longitude, std::size_t points, unsigned seed) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> step(5, 30), turn(-6, 6);
    std::vector<GpsPoint> track{{latitude, longitude, 0}};
    double azimuth = 80;
    for (std::size_t i = 1; i < points; ++i) {
        // The heading drifts by up to 6 degrees per point; the extra 170 at every 3000th point
        // turns the road almost straight back beside itself, which gives a search several
        // far-apart candidates.
        azimuth += turn(random) + (i % 3000 == 0 ? 170 : 0);
        double lat = 0, lon = 0;
        wgs84.Direct(track.back().latitude, track.back().longitude, azimuth, step(random), lat, lon);
        // Longitudes stay within -180 to 180, so a road that crosses the date line changes sign
        // between two neighbouring points.
        track.push_back({lat, std::remainder(lon, 360.0), 0});
    }
    return track;
}

TEST(TrackDistances, EveryStepIsItsGeodesicOnTheEllipsoid) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    const struct {
        const char* name;
        double latitude, longitude, azimuth, length; // [m] of the step
    } steps[] = {
        {"a road's step", 46.5, 7.5, 30, 7},
        {"a long step", 46.5, 7.5, 100, 30},
        {"just short of a kilometre", -33.9, 18.4, 250, 999},
        {"a kilometre", -33.9, 18.4, 250, 1000},
        {"a route's sparse points", 60.1, 24.9, 10, 80000},
        {"across the date line", 0.5, 179.9999, 90, 25},
        {"by the pole", 89.9999, 0, 45, 20},
        {"no step at all", 46.5, 7.5, 0, 0},
    };
    for (const auto& step : steps) {
        double latitude = 0, longitude = 0;
        wgs84.Direct(step.latitude, step.longitude, step.azimuth, step.length, latitude, longitude);
        const std::vector<GpsPoint> track = {{step.latitude, step.longitude, 0}, {latitude, longitude, 0}};
        double geodesic = 0;
        // The expected length is measured back from the coordinates, not taken from the table,
        // because rounding the end point to doubles already shifts it slightly.
        wgs84.Inverse(step.latitude, step.longitude, latitude, longitude, geodesic);
        const std::vector<double> distances = TrackDistances(track);
        ASSERT_EQ(distances.size(), 2u);
        EXPECT_EQ(distances[0], 0) << step.name;
        // The relative part allows 0.8 mm on the 80 km row; the constant keeps the bound above
        // zero for the row without a step.
        EXPECT_NEAR(distances[1], geodesic, 1e-8 * geodesic + 1e-9) << step.name; // a hundredth of a mm per km
    }
    // Repeated points add nothing; a thousand steps add up to their geodesics.
    std::vector<GpsPoint> track = {{46.5, 7.5, 0}, {46.5, 7.5, 0}};
    double sum = 0;
    // Lengths cycle through 5 to 29 m, 17 m on average, so the track is about 17 km long and its
    // total may miss by a micrometre.
    for (int i = 0; i < 1000; ++i) {
        GpsPoint next{};
        wgs84.Direct(track.back().latitude, track.back().longitude, 30 + i % 7, 5 + i % 25, next.latitude,
                     next.longitude);
        double geodesic = 0;
        wgs84.Inverse(track.back().latitude, track.back().longitude, next.latitude, next.longitude, geodesic);
        sum += geodesic;
        track.push_back(next);
    }
    const std::vector<double> distances = TrackDistances(track);
    EXPECT_EQ(distances[1], 0);
    EXPECT_NEAR(distances.back(), sum, 1e-6);
}

// The chord that measures a step below a kilometre stays within a tenth of a millimetre of the
// geodesic: on random steps all over the globe (by the poles and across the date line too), and
// on every step of the tracks the import tests read.
TEST(TrackDistances, EveryShortStepIsWithinATenthOfAMillimetreOfItsGeodesic) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1), longitude(-180, 180), azimuth(-180, 180);
    double worst = 0;
    // Steps are taken as differences of the running total, so rounding in the summation counts
    // towards the worst error too.
    const auto measure = [&](const std::vector<GpsPoint>& track) {
        const std::vector<double> distances = TrackDistances(track);
        for (std::size_t i = 1; i < track.size(); ++i) {
            double geodesic = 0;
            wgs84.Inverse(track[i - 1].latitude, track[i - 1].longitude, track[i].latitude, track[i].longitude,
                          geodesic);
            worst = std::max(worst, std::abs(distances[i] - distances[i - 1] - geodesic));
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const int where = i % 4;
        // The arcsine spreads the remaining starts evenly over the globe's area, where a uniform
        // latitude would crowd them at the poles: a draw of 0.75 gives asin(0.5), 30 degrees.
        const double latitude = where == 0   ? 90 - 1e-3 * unit(random)  // by the north pole
                                : where == 1 ? -90 + 1e-3 * unit(random) // by the south pole
                                             : std::asin(2 * unit(random) - 1) * 180 / std::numbers::pi;
        const double start = where == 2 ? 180 - 1e-4 * unit(random) : longitude(random); // by the date line
        // From a millimetre to just short of a kilometre, evenly over the orders of magnitude.
        const double length = std::pow(10.0, -3 + 5.99 * unit(random));
        GpsPoint a{latitude, start, 0}, b{};
        wgs84.Direct(a.latitude, a.longitude, azimuth(random), length, b.latitude, b.longitude);
        measure({a, b});
    }
    const std::vector<ProfileSample> climb{{0, 500}, {30000, 1500}};
    // These tracks pass through GPX text and ParseGpx, so coordinates with the digits a file holds
    // are measured as well.
    for (const std::string& gpx : {test::GenerateTrack(climb, {}).gpx,
                                   test::GenerateTrack(climb, {.minStep = 200, .maxStep = 999, .latitude = -89.9}).gpx,
                                   test::GenerateTrack(climb, {.minStep = 1, .maxStep = 40, .longitude = 179.95}).gpx})
        measure(ParseGpx(gpx, "t.gpx").tracks[0].points);
    EXPECT_LT(worst, 1e-4);
}

// The track's points are placed on the ellipsoid without GeographicLib's call, to its last bit.
TEST(OnEllipsoid, PlacesEveryPointWhereGeographicLibPlacesIt) {
    const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
    std::vector<GpsPoint> points;
    // Signed zeros, the poles, multiples of 45 degrees and values right beside some of them: 120
    // combinations that random draws would hardly ever hit.
    for (const double latitude : {-90.0, -89.9999999, -45.0, -0.0, 0.0, 1e-300, 44.999999999999993, 45.0, 89.99, 90.0})
        for (const double longitude :
             {-180.0, -135.0, -134.99999999999997, -90.0, -45.0, -0.0, 0.0, 45.0, 90.0, 135.0, 179.9999999999, 180.0})
            points.push_back({latitude, longitude, 0});
    std::mt19937 random(3);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180);
    for (int i = 0; i < 200000; ++i) points.push_back({latitude(random), longitude(random), 0});
    for (const GpsPoint& p : points) {
        double x = 0, y = 0, z = 0;
        earth.Forward(p.latitude, p.longitude, 0, x, y, z);
        const Surface s = OnEllipsoid(p);
        // Equality alone takes -0.0 for 0.0, hence the sign bits. The assertion ends the test at
        // the first miss instead of reporting up to 200120 points.
        ASSERT_TRUE(s.x == x && s.y == y && s.z == z && std::signbit(s.x) == std::signbit(x) &&
                    std::signbit(s.y) == std::signbit(y) && std::signbit(s.z) == std::signbit(z))
            << p.latitude << " " << p.longitude << ": " << s.x - x << " " << s.y - y << " " << s.z - z;
    }
}

TEST(TrackLocator, FindsWhatASearchOfEveryStepFinds) {
    const struct {
        const char* name;
        double latitude, longitude;
    } roads[] = {
        {"Alps", 46.5, 7.5},
        {"across the date line", -16.8, 179.95},
        {"far north", 78.2, 15.6},
    };
    for (const auto& road : roads) {
        const std::vector<GpsPoint> track = WindingRoad(road.latitude, road.longitude, 10000, 7);
        const std::vector<double> distances = TrackDistances(track);
        // The locator and the plain search get the same distances, so a difference can only come
        // from the searching.
        const TrackLocator locator(track, distances);
        std::mt19937 random(3);
        std::uniform_int_distribution<std::size_t> at(0, track.size() - 1);
        std::uniform_real_distribution<double> off(-400, 400);
        int near = 0;
        for (int w = 0; w < 200; ++w) {
            const GpsPoint& p = track[at(random)];
            const double east = 111200 * std::cos(p.latitude * std::numbers::pi / 180);
            // The 111200 only scatters the waypoints, so it need not be exact. Braces evaluate the
            // two draws from left to right, which keeps the seeded sequence fixed.
            const GpsPoint waypoint{p.latitude + off(random) / 111200,
                                    std::remainder(p.longitude + off(random) / east, 360.0), 0};
            // A reach of 0 accepts only an offset of exactly 0, so it exercises the empty answer.
            for (const double reach : {100.0, 0.0}) {
                const std::optional<double> expected = NearestByEveryStep(waypoint, track, distances, reach);
                // Compared exactly: both are empty, or both hold the same double, so step,
                // fraction and interpolation must all agree.
                EXPECT_EQ(locator.DistanceAlong(waypoint, reach), expected) << road.name << " waypoint " << w;
                near += expected.has_value();
            }
        }
        // If all answers were empty the comparisons above would pass and prove little.
        EXPECT_GT(near, 20) << road.name << ": the waypoints lie near the track as well as off it";
    }
}

TEST(TrackLocator, AShortTrackAndAPointFarAway) {
    const std::vector<GpsPoint> track = {{46.5, 7.5, 0}, {46.5001, 7.5, 0}};
    const std::vector<double> distances = TrackDistances(track);
    const TrackLocator locator(track, distances);
    // The waypoint is level with the middle of an 11 m step and about 23 m to its side, so the
    // answer is about half the length.
    EXPECT_NEAR(*locator.DistanceAlong({46.50005, 7.5003, 0}, 100), distances[1] / 2, 0.5);
    // This is the antipode of the track's first point.
    EXPECT_FALSE(locator.DistanceAlong({-46.5, -172.5, 0}, 100));
}

} // namespace
} // namespace qex
