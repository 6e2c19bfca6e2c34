/*
 * Tests reading a height from a square grid of two-byte posts at fractional rows and columns. Each
 * row's heights are packed into bytes, wrapped in a grid and sampled once, covering interpolation,
 * clamping at the border and voids.
 */
#include "analysis/height_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qex {
namespace {

// Big-endian posts of a square grid, row by row from the north.
std::vector<unsigned char> Posts(const std::vector<int>& heights) {
    std::vector<unsigned char> bytes;
    for (const int h : heights) {
        // The shift and mask keep the two's complement form of negative heights: -400 becomes FE
        // 70.
        bytes.push_back(static_cast<unsigned char>((h >> 8) & 0xFF));
        bytes.push_back(static_cast<unsigned char>(h & 0xFF));
    }
    return bytes;
}

constexpr int V = kVoidHeight;

TEST(SampleHeight, BilinearBetweenPostsVoidsFromTheirNearestMeasuredRing) {
    struct Case {
        const char* what;
        std::vector<int> posts; // side x side
        double row, column, height;
    };
    // A void takes the mean of the nearest ring that holds a measured post: the five neighbours
    // give 600 / 5 = 120, and halfway to 300 that makes 210.
    const Case cases[] = {
        {"a post", {100, 200, 300, 400}, 0, 1, 200},
        {"the last post", {100, 200, 300, 400}, 1, 1, 400},
        {"beyond the grid clamped", {100, 200, 300, 400}, 5, -3, 300},
        {"between two posts", {100, 200, 300, 400}, 0, 0.25, 125},
        {"the middle", {100, 200, 300, 400}, 0.5, 0.5, 250},
        {"negative and large heights", {-400, -200, 8000, 8848}, 1, 0.5, 8424},
        {"a void from its ring", {100, 200, 0, V, 300, 0, 0, 0, 0}, 1, 0, (100 + 200 + 300) / 5.0},
        {"between a void and a post", {100, 200, 0, V, 300, 0, 0, 0, 0}, 1, 0.5, (120 + 300) / 2.0},
        {"a void ring reached beyond", {V, V, V, 10, V, V, V, 10, V, V, V, 10, 10, 10, 10, 10}, 0, 0, 10},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = Posts(c.posts);
        // The grid points into bytes, which must therefore outlive the call.
        const HeightGrid grid{bytes.data(), static_cast<int>(std::lround(std::sqrt(c.posts.size())))};
        EXPECT_DOUBLE_EQ(SampleHeight(grid, c.row, c.column), c.height) << c.what;
    }
    // With no measured post at all the result is NaN.
    const std::vector<unsigned char> voids = Posts({V, V, V, V});
    EXPECT_TRUE(std::isnan(SampleHeight(HeightGrid{voids.data(), 2}, 0.5, 0.5)));
}

} // namespace
} // namespace qex
