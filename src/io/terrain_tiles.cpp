/*
 * Turns each point into the one-degree cell that holds it, and each cell into a file name.
 * TerrainHeights gathers the distinct cells, has MapTile map and size-check each one, then walks
 * the points again in their own order to sample them. A missing or odd tile therefore raises
 * before the first height is computed.
 */
#include "io/terrain_tiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "analysis/height_grid.h"
#include "io/file_read.h"
#include "model/extended.h"

namespace qex {

namespace {

// The south-west corner of a tile [degrees].
using TileKey = std::pair<int, int>;

// Floor, not truncation, keeps southern and western places in their cell: latitude -11.5 gives
// -12. Longitude 180 is the meridian -180 and shares its cell.
TileKey KeyOf(double latitude, double longitude) {
    const int lon = static_cast<int>(std::floor(longitude));
    return {static_cast<int>(std::floor(latitude)), lon == 180 ? -180 : lon};
}

std::string NameOf(const TileKey& key) {
    char name[32]; // room for any two ints
    std::snprintf(name, sizeof name, "%c%02d%c%03d.hgt", key.first < 0 ? 'S' : 'N', std::abs(key.first),
                  key.second < 0 ? 'W' : 'E', std::abs(key.second));
    return name;
}

std::uintmax_t TileBytes(int side) { return 2 * static_cast<std::uintmax_t>(side) * static_cast<std::uintmax_t>(side); }

// grid points into the bytes that file maps; the mapping sits behind a pointer, so moving a Tile
// into the vector leaves grid valid.
struct Tile {
    TileKey key;
    std::unique_ptr<MappedFile> file;
    HeightGrid grid;
};

Tile MapTile(const std::string& folder, const TileKey& key) {
    const std::string name = NameOf(key);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) path = std::filesystem::path(folder) / lower;
    if (!std::filesystem::exists(path, error)) throw Error(name + " is not in " + folder);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A failed file_size sets error, so no side matches and the message gives the reason in place
    // of a size.
    const auto side = std::find_if(std::begin(kTileSides), std::end(kTileSides),
                                   [&](int s) { return !error && TileBytes(s) == size; });
    if (side == std::end(kTileSides))
        throw Error(path.string() + ": a height tile of 1201 x 1201 or 3601 x 3601 posts has " +
                    std::to_string(TileBytes(kTileSides[0])) + " or " + std::to_string(TileBytes(kTileSides[1])) +
                    " bytes, this file " + (error ? error.message() : std::to_string(size)));
    Tile tile{key, std::make_unique<MappedFile>(path.string(), TileBytes(*side), "a height tile"), {}};
    const std::string_view bytes = tile.file->Bytes();
    // The size was taken before the mapping; if the file shrank in between, the grid would reach
    // past the mapped bytes.
    if (bytes.size() != size) throw Error(path.string() + ": the tile changed while it was read");
    tile.grid = {reinterpret_cast<const unsigned char*>(bytes.data()), *side};
    return tile;
}

} // namespace

std::string TileName(double latitude, double longitude) { return NameOf(KeyOf(latitude, longitude)); }

std::vector<double> TerrainHeights(const std::string& folder, const std::vector<GpsPoint>& points) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw Error(folder + ": there is no such folder");
    std::vector<TileKey> keys;
    for (const GpsPoint& p : points) {
        const TileKey key = KeyOf(p.latitude, p.longitude);
        if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<Tile> tiles;
    tiles.reserve(keys.size());
    for (const TileKey& key : keys) tiles.push_back(MapTile(folder, key));

    std::vector<double> heights;
    heights.reserve(points.size());
    const Tile* tile = nullptr;
    for (const GpsPoint& p : points) {
        const TileKey key = KeyOf(p.latitude, p.longitude);
        // Searched only when the cell changes; the match is exact because every key was mapped
        // above, in sorted order.
        if (!tile || tile->key != key)
            tile = &*std::lower_bound(tiles.begin(), tiles.end(), key,
                                      [](const Tile& t, const TileKey& k) { return t.key < k; });
        const double posts = tile->grid.side - 1;
        // Rows count from the north edge: latitude 45.25 in a tile of side 1201 gives (46 - 45.25)
        // * 1200 = 900.
        const double row = (key.first + 1 - p.latitude) * posts;
        // Columns count from the west edge; longitude 180 in cell -180 gives 180 + 180 - 360 = 0.
        const double column = (p.longitude - key.second - (key.second == -180 && p.longitude > 0 ? 360 : 0)) * posts;
        heights.push_back(SampleHeight(tile->grid, row, column));
    }
    return heights;
}

} // namespace qex
