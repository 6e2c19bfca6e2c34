// Height tiles of a known terrain (long hills) and roads over it without elevations. Shared by
// the io and CLI tests and the benchmarks.
#pragma once

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "io/gpx_reader.h"
#include "io/terrain_tiles.h"

namespace qex::test {

// [m] the known terrain: hills of a few kilometres between 300 and 1600 m.
inline double HillTerrain(double latitude, double longitude) {
    const double tau = 2 * std::numbers::pi;
    return 950 + 400 * std::sin(latitude * tau / 0.061) * std::cos(longitude * tau / 0.083) +
           250 * std::sin((latitude + 2 * longitude) * tau / 0.19);
}

// The tile of the south-west corner (latitude, longitude) [degrees] with side x side posts of
// HillTerrain rounded to the metre, written into folder under its name; voidPosts posts of the
// tile's middle row are voids. Returns its path.
inline std::string WriteTerrainTile(const std::string& folder, int latitude, int longitude, int side,
                                    int voidPosts = 0) {
    std::string bytes(2 * static_cast<std::size_t>(side) * side, '\0');
    std::size_t at = 0;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const double lat = latitude + 1 - static_cast<double>(row) / (side - 1);
            const double lon = longitude + static_cast<double>(column) / (side - 1);
            const bool isVoid = row == side / 2 && column >= side / 2 && column < side / 2 + voidPosts;
            const int h = isVoid ? -32768 : static_cast<int>(std::lround(HillTerrain(lat, lon)));
            bytes[at++] = static_cast<char>((h >> 8) & 0xFF);
            bytes[at++] = static_cast<char>(h & 0xFF);
        }
    const std::string path = (std::filesystem::path(folder) / TileName(latitude + 0.5, longitude + 0.5)).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A winding road of about length metres from (latitude, longitude) heading north-east, a point
// every 5 to 30 m, without elevations.
inline std::vector<GpsPoint> TerrainRoad(double latitude, double longitude, double length, unsigned seed = 1) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> step(5, 30), turn(-3, 3);
    std::vector<GpsPoint> road{{latitude, longitude, kNoElevation}};
    double azimuth = 45;
    for (double d = 0; d < length;) {
        const double s = step(random);
        GpsPoint next;
        double azi2 = 0;
        wgs84.Direct(road.back().latitude, road.back().longitude, azimuth, s, next.latitude, next.longitude, azi2);
        road.push_back(next);
        azimuth = azi2 + turn(random);
        d += s;
    }
    return road;
}

// The road as a GPX track without elevations.
inline std::string RoadGpx(const std::vector<GpsPoint>& road) {
    std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\"><trk><trkseg>\n";
    char line[96];
    for (const GpsPoint& p : road) {
        std::snprintf(line, sizeof line, "<trkpt lat=\"%.9f\" lon=\"%.9f\"/>\n", p.latitude, p.longitude);
        gpx += line;
    }
    return gpx + "</trkseg></trk></gpx>\n";
}

} // namespace qex::test
