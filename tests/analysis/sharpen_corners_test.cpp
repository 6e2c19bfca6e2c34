#include "analysis/sharpen_corners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/simplify_profile.h"

namespace qex {
namespace {

constexpr double kTolerance = 17;
constexpr CornerShape kShape{kTolerance, 1000, 2000};

// Samples every 250 m from 0 to `length` m of altitude(distance).
std::vector<ProfileSample> Sampled(double length, const std::function<double(double)>& altitude) {
    std::vector<ProfileSample> samples;
    for (double d = 0; d <= length; d += 250) samples.push_back({d, altitude(d)});
    return samples;
}

// A summit at 10 km, 1800 m: 8 % up from 1000 m, 9 % down; rounded (dent < 0) or raised
// (dent > 0) within `reach` m of the tip by up to |dent| m, falling off as a parabola.
double Summit(double d, double dent, double reach) {
    const double line = d <= 10000 ? 1000 + 0.08 * d : 1800 - 0.09 * (d - 10000);
    const double t = std::fabs(d - 10000) / reach;
    return line + (t < 1 ? dent * (1 - t * t) : 0);
}

std::vector<ProfileSample> Sharpened(const std::vector<ProfileSample>& samples, CornerShape shape = kShape) {
    return SharpenCorners(samples, SimplifyProfile(samples, kTolerance, 1000).vertices, shape);
}

TEST(SharpenCorners, ARoundedSummitOrValleyComesBackAsOneCorner) {
    const struct {
        const char* name;
        double sign; // +1 a summit, -1 the same upside down: a valley
    } rows[] = {{"summit", 1}, {"valley", -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Rounded by 30 m at the tip: the simplifier needs short steep pieces there.
        const auto samples = Sampled(20000, [&](double d) { return r.sign * Summit(d, -30, 800); });
        ASSERT_GT(SimplifyProfile(samples, kTolerance, 1000).vertices.size(), 3u);
        const std::vector<ProfileSample> corners = Sharpened(samples);
        ASSERT_EQ(corners.size(), 3u);
        EXPECT_NEAR(corners[1].distance, 10000, 50);
        EXPECT_NEAR(corners[1].altitude, r.sign * 1800, 3);
        EXPECT_EQ(corners.front().distance, 0);
        EXPECT_EQ(corners.back().distance, 20000);
    }
}

// A corner is sharpened only where the samples lie on its inner side: a summit raised by a
// label, or a plateau too far below the two lines' meeting to be a rounding, stays as traced.
TEST(SharpenCorners, KeepsWhatIsNoRounding) {
    const struct {
        const char* name;
        std::function<double(double)> altitude;
    } rows[] = {
        {"raised summit", [](double d) { return Summit(d, 25, 700); }},
        {"plateau 60 m below", [](double d) { return std::min(Summit(d, 0, 1), 1740.0); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto samples = Sampled(20000, r.altitude);
        const std::vector<std::size_t> vertices = SimplifyProfile(samples, kTolerance, 1000).vertices;
        const std::vector<ProfileSample> corners = SharpenCorners(samples, vertices, kShape);
        EXPECT_EQ(corners.size(), vertices.size());
        for (const ProfileSample& s : samples) {
            std::size_t i = 1;
            while (i + 1 < corners.size() && corners[i].distance < s.distance) ++i;
            const ProfileSample &a = corners[i - 1], &b = corners[i];
            const double line =
                a.altitude + (b.altitude - a.altitude) * (s.distance - a.distance) / (b.distance - a.distance);
            EXPECT_LE(std::fabs(s.altitude - line), kTolerance) << s.distance;
        }
    }
}

// The area's corner where its side turns down comes out rounded too; a line whose start is
// fixed (a profile's end it continues) keeps its first corner.
TEST(SharpenCorners, AShortPieceAtTheStartFollowsItsNeighbour) {
    // 6 % up from 500 m, the first 600 m up to 30 m low.
    const auto samples = Sampled(12000, [](double d) {
        const double t = d / 600;
        return 500 + 0.06 * d - (t < 1 ? 30 * (1 - t) * (1 - t) : 0);
    });
    const std::vector<ProfileSample> free = Sharpened(samples);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_NEAR(free.front().altitude, 500, 3);

    CornerShape fixed = kShape;
    fixed.fixedStart = true;
    const std::vector<ProfileSample> kept = Sharpened(samples, fixed);
    EXPECT_EQ(kept.front().altitude, samples.front().altitude);
}

} // namespace
} // namespace qex
