// Heights of the terrain under GPS points from a folder of SRTM height tiles (.hgt).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/gpx_reader.h"

namespace qex {

// A tile holds 1201 x 1201 posts (3 arc-seconds) or 3601 x 3601 (1 arc-second) of one degree
// of latitude and longitude, edges included, as big-endian 16-bit heights.
inline constexpr int kTileSides[] = {1201, 3601};

// The name of the tile that holds the place: named for its south-west corner, "N45E006.hgt"
// for 45.x N 6.x E and "S12W077.hgt" for 11.x S 76.x W.
std::string TileName(double latitude, double longitude);

// [m] the terrain's height under each point, bilinear between the posts of its tile (voids
// filled as SampleHeight fills them, NaN where a tile has no measured post near the point).
// The tiles are looked for in folder under their names (or the names in lower case) and mapped,
// every one before a height is read. Raises qex::Error "<folder>: there is no such folder",
// "<tile> is not in <folder>" and "<path>: a height tile of 1201 x 1201 or 3601 x 3601 posts
// has 2884802 or 25934402 bytes, this file <n>" (a tile cut short or of another kind).
std::vector<double> TerrainHeights(const std::string& folder, const std::vector<GpsPoint>& points);

} // namespace qex
