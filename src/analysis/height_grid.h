// Heights of a terrain tile's square grid of posts, read between the posts.
#pragma once

#include <cstdint>

namespace qex {

inline constexpr std::int16_t kVoidHeight = -32768; // a post the survey could not measure
inline constexpr int kVoidReach = 8;                // [posts] farthest a void looks for measured neighbours

// side x side posts of big-endian 16-bit heights [m], row 0 at the north edge and column 0 at
// the west edge, as SRTM tiles hold them; bytes are read in place (a tile mapped from its file).
struct HeightGrid {
    const unsigned char* bytes = nullptr;
    int side = 0; // at least 2

    std::int16_t At(int row, int column) const {
        const unsigned char* p = bytes + 2 * (static_cast<std::int64_t>(row) * side + column);
        return static_cast<std::int16_t>((p[0] << 8) | p[1]);
    }
};

// [m] at the place row, column (in posts, 0..side-1, clamped to the grid): bilinear between
// the four posts around it. A void post takes the mean of the measured posts of the nearest
// square ring around it within kVoidReach that has any; NaN when there is none.
double SampleHeight(const HeightGrid& grid, double row, double column);

} // namespace qex
