/*
 * Checks heights taken from terrain tiles, first on their own through TerrainHeights and then
 * through a whole GPS import. The tiles are generated from HillTerrain, a formula that gives the
 * true height anywhere, so results are compared with the formula and not with stored numbers.
 * Tolerances allow for posts rounded to the metre, for interpolation and for the simplification of
 * the profile. The last test covers folders and tiles that are refused, down to the exact
 * messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "io/gps_import.h"
#include "io/terrain_tiles.h"
#include "io/track_geodesy.h"
#include "model/extended.h"
#include "temp_folder.h"
#include "terrain_generator.h"

namespace qex {
namespace {

using test::HillTerrain;
using test::TerrainRoad;
using test::WriteTerrainTile;

// Wraps the points into a single track. They are taken by value, so a caller can import the same
// road several times with different options.
GpxContent Content(std::vector<GpsPoint> points) {
    GpxContent gpx;
    gpx.tracks.push_back({"road", false, "", std::move(points), {}});
    return gpx;
}

TEST(TerrainHeights, TilesAreNamedForTheirSouthWestCornerAndReadBetweenTheirPosts) {
    // Corners are rounded down, not towards zero: latitude -11.2 lies in S12 and longitude -0.01
    // in W001. Longitude 180 wraps round to W180.
    const std::pair<std::pair<double, double>, const char*> names[] = {
        {{45.5, 6.5}, "N45E006.hgt"},   {{-11.2, -76.3}, "S12W077.hgt"}, {{0, 0}, "N00E000.hgt"},
        {{-0.1, 179.9}, "S01E179.hgt"}, {{10, 180}, "N10W180.hgt"},      {{59.99, -0.01}, "N59W001.hgt"}};
    for (const auto& [place, name] : names) EXPECT_EQ(TileName(place.first, place.second), name);

    test::TempFolder folder;
    // The three voids lie in row 600 at columns 600 to 602.
    WriteTerrainTile(folder.path(), 45, 6, 1201, 3);
    WriteTerrainTile(folder.path(), 45, 7, 3601);
    std::filesystem::rename(folder / "N45E007.hgt", folder / "n45e007.hgt"); // as some archives name them
    // 1201 posts span one degree, which makes 1200 intervals.
    const double post = 1.0 / 1200;
    // The second point is at latitude 45.5, row 600, halfway between columns 600 and 601. Both are
    // voids, so its height has to come from the filling. The last point lies on the bottom row
    // just short of the last column, where no posts follow.
    const std::vector<GpsPoint> points = {
        {45, 6, kNoElevation},                  // the south-west post
        {45 + 600 * post, 6.5 + 0.5 * post, 0}, // between posts of the middle row, a void among them
        {45.123456, 6.987654, kNoElevation},    // between posts
        {45.5, 7.25, kNoElevation},             // the 1 arc-second tile
        {45, 7.999999, kNoElevation},           // its south-east corner
    };
    std::vector<double> heights;
    try {
        heights = TerrainHeights(folder.path(), points);
    } catch (const Error& e) {
        FAIL() << e.message();
    }
    ASSERT_EQ(heights.size(), points.size());
    // This point falls on a post, so its height is the rounded formula exactly, with nothing
    // interpolated.
    EXPECT_EQ(heights[0], std::lround(HillTerrain(45, 6)));
    // Posts are rounded to the metre, a void filled from the ring around it.
    const double within[] = {0, 5, 1.5, 1.5, 1.5};
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(heights[i], HillTerrain(points[i].latitude, points[i].longitude), within[i]) << i;
}

// The road crosses the corner of four tiles, one of them of 1 arc-second.
TEST(TerrainHeights, ATrackWithoutElevationsImportsAlongTheTerrain) {
    test::TempFolder folder;
    for (const auto& [lat, lon] : {std::pair{45, 6}, {46, 6}, {46, 7}}) WriteTerrainTile(folder.path(), lat, lon, 1201);
    WriteTerrainTile(folder.path(), 45, 7, 3601);
    // The road starts south-west of the point where the tiles meet, 46 north and 7 east, and heads
    // north-east.
    const std::vector<GpsPoint> road = TerrainRoad(45.96, 6.95, 14000);
    const std::vector<double> distances = TrackDistances(road);
    // The reference is the sum of all rises of the formula from point to point; descents add
    // nothing.
    double ascent = 0;
    for (std::size_t i = 1; i < road.size(); ++i)
        ascent += std::max(0.0, HillTerrain(road[i].latitude, road[i].longitude) -
                                    HillTerrain(road[i - 1].latitude, road[i - 1].longitude));
    for (const double tolerance : {2.0, 5.0, 10.0}) {
        GpsImportOptions options;
        options.tolerance = tolerance;
        options.terrainFolder = folder.path();
        const GpsImport import = ImportGpsTrack(Content(road), "road.gpx", options);
        EXPECT_EQ(import.fromTerrain, road.size());
        EXPECT_NEAR(import.ascent, ascent, ascent * 0.05) << tolerance;
        const std::vector<ProfilePlace> ends = SectionEnds(import.profile);
        double worst = 0;
        // k is the section end at or beyond the current point. It only moves forward, because
        // distances grow along the road, and the loop below stops it at the last end.
        std::size_t k = 1;
        for (std::size_t i = 0; i < road.size(); ++i) {
            while (k + 1 < ends.size() && static_cast<double>(ends[k].km) * 1000 < distances[i]) ++k;
            const double a = static_cast<double>(ends[k - 1].km) * 1000, b = static_cast<double>(ends[k].km) * 1000;
            // The share of the way through the section. With ends at 0 m and 1000 m and altitudes
            // 400 and 500, a point at 250 m gives 0.25 and so 425 m. The clamp keeps a point
            // slightly beyond the last end from being extrapolated.
            const double t = std::clamp((distances[i] - a) / (b - a), 0.0, 1.0);
            const double altitude =
                static_cast<double>(ends[k - 1].altitude + t * (ends[k].altitude - ends[k - 1].altitude));
            worst = std::max(worst, std::abs(altitude - HillTerrain(road[i].latitude, road[i].longitude)));
        }
        // The import may stray by its own tolerance; the 10 m more leave room for the other
        // deviations, so tolerance 2 allows 12 m.
        EXPECT_LE(worst, tolerance + 10) << tolerance;
    }
}

TEST(TerrainHeights, TheSourceChoosesWhichPointsTakeTheTerrainsHeight) {
    test::TempFolder folder;
    WriteTerrainTile(folder.path(), 45, 6, 1201);
    std::vector<GpsPoint> road = TerrainRoad(45.3, 6.3, 3000);
    const std::size_t recorded = road.size() / 2;
    // The terrain never rises above 1600 m, so a start altitude of 2500 can only come from the
    // track.
    for (std::size_t i = 0; i < recorded; ++i) road[i].elevation = 2500;
    struct Case {
        ElevationSource source;
        std::string folder;
        std::size_t fromTerrain;
        double start; // [m] the profile's start altitude
    };
    // Auto fills just the points without elevation, and none without a folder; Track ignores the
    // tiles; Terrain replaces recorded elevations too.
    const Case cases[] = {
        {ElevationSource::Auto, folder.path(), road.size() - recorded, 2500},
        {ElevationSource::Auto, "", 0, 2500},
        {ElevationSource::Track, folder.path(), 0, 2500},
        {ElevationSource::Terrain, folder.path(), road.size(), HillTerrain(45.3, 6.3)},
    };
    for (const Case& c : cases) {
        GpsImportOptions options;
        options.elevation = c.source;
        options.terrainFolder = c.folder;
        // Without smoothing, the start altitude can be held against the height of the first point
        // alone.
        options.smoothing = 0;
        const GpsImport import = ImportGpsTrack(Content(road), "r.gpx", options);
        EXPECT_EQ(import.fromTerrain, c.fromTerrain);
        EXPECT_NEAR(static_cast<double>(import.profile.startAltitude), c.start, 6);
    }
}

TEST(TerrainHeights, BadFoldersAndTilesAreRefusedNamingThem) {
    test::TempFolder folder;
    WriteTerrainTile(folder.path(), 45, 6, 1201);
    const std::string cut = WriteTerrainTile(folder.path(), 46, 6, 1201);
    // Two bytes are one post, so the file is a single post short: 2884800 bytes instead of
    // 2884802.
    std::filesystem::resize_file(cut, 2 * 1201 * 1201 - 2);
    test::WriteBytes(folder / "N45E007.hgt", std::string(1000, 'x'));
    const auto failure = [](const std::string& tiles, const std::vector<GpsPoint>& points) {
        try {
            TerrainHeights(tiles, points);
        } catch (const Error& e) {
            return e.message();
        }
        return std::string("no error");
    };
    // Lies in the one intact tile, so where a second point is given, that point causes the error.
    const GpsPoint home{45.5, 6.5, kNoElevation};
    EXPECT_EQ(failure(folder.path(), {home, {44.9, 6.5, 0}}), "N44E006.hgt is not in " + folder.path());
    EXPECT_EQ(failure(folder / "none", {home}), folder / "none" + ": there is no such folder");
    EXPECT_EQ(
        failure(folder.path(), {home, {46.1, 6.5, 0}}),
        cut + ": a height tile of 1201 x 1201 or 3601 x 3601 posts has 2884802 or 25934402 bytes, this file 2884800");
    EXPECT_EQ(failure(folder.path(), {home, {45.1, 7.5, 0}}),
              folder / "N45E007.hgt" +
                  ": a height tile of 1201 x 1201 or 3601 x 3601 posts has 2884802 or 25934402 bytes, this file 1000");

    GpsImportOptions options;
    // The terrain is demanded but terrainFolder stays unset. The message then starts with the name
    // of the GPS file, as there is no folder to name.
    options.elevation = ElevationSource::Terrain;
    try {
        ImportGpsTrack(Content(TerrainRoad(45.3, 6.3, 500)), "r.gpx", options);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "r.gpx: the elevations of the terrain model need a folder of height tiles");
    }
}

} // namespace
} // namespace qex
