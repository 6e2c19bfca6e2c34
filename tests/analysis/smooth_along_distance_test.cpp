/*
 * Checks a smoothing of altitudes whose window is measured in metres of distance, not in numbers
 * of samples. Hill gives a shape with one sharp corner at 1000 m, and Sampled reads it at regular
 * or jittered distances. The tests compare the smoothed series with its input: straight parts and
 * ends stay, the corner is lowered alike at different sampling densities, and noise shrinks. Width
 * 0, repeated distances and tiny series are the edge cases.
 */
#include "analysis/smooth_along_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qex {
namespace {

// A hill: up 10 % for 1 km, then down 5 % for 2 km.
double Hill(double d) { return d < 1000 ? 100 + 0.1 * d : 200 - 0.05 * (d - 1000); }

std::vector<ProfileSample> Sampled(double step, double jitter, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    std::vector<ProfileSample> samples;
    for (double d = 0; d < 3000; d += step) {
        // Jitter moves a sample along the hill, not off it, because the altitude is read at the
        // shifted distance. The clamp keeps samples within the hill's 3000 m.
        const double at = std::clamp(d + offset(random), 0.0, 3000.0);
        // A sample that would step backwards is dropped, so the distances never decrease.
        if (samples.empty() || at >= samples.back().distance) samples.push_back({at, Hill(at)});
    }
    samples.push_back({3000, Hill(3000)});
    return samples;
}

TEST(SmoothAlongDistance, StraightStretchesAndEndsStayWhereTheyAre) {
    const auto samples = Sampled(7, 3, 1);
    const auto smoothed = SmoothAlongDistance(samples, 100);
    ASSERT_EQ(smoothed.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(smoothed[i].distance, samples[i].distance);
        // Three windows of 100 m each side reach the samples' piece across the corner at
        // 1000 m (at most 7 + 2 x 3 m long) only near the corner.
        if (std::abs(samples[i].distance - 1000) > 313) {
            EXPECT_NEAR(smoothed[i].altitude, samples[i].altitude, 1e-9) << i;
        }
    }
    // The ends must match exactly, not just within rounding, although the hill slopes there and a
    // window has samples on one side only.
    EXPECT_EQ(smoothed.front().altitude, samples.front().altitude);
    EXPECT_EQ(smoothed.back().altitude, samples.back().altitude);
}

TEST(SmoothAlongDistance, TheResultDependsOnTheDistanceNotOnHowDenselyItIsSampled) {
    // The corner at 1000 m loses a few metres, however densely the hill is sampled.
    std::vector<double> corner;
    for (double step : {1.0, 5.0, 13.0, 30.0}) {
        // Steps of 13 and 30 m miss the corner, so it is added for each density. At 1 and 5 m it
        // then occurs twice with the same altitude.
        auto samples = Sampled(step, 0, 2);
        samples.push_back({1000, Hill(1000)});
        // The corner was appended behind the sample at 3000 m, so the order by distance has to be
        // restored.
        std::sort(samples.begin(), samples.end(), [](auto a, auto b) { return a.distance < b.distance; });
        const auto smoothed = SmoothAlongDistance(samples, 100);
        const auto at = std::find_if(smoothed.begin(), smoothed.end(), [](auto s) { return s.distance == 1000; });
        corner.push_back(at->altitude);
    }
    ASSERT_EQ(corner.size(), 4u);
    EXPECT_GT(Hill(1000) - corner[0], 3);
    EXPECT_LT(Hill(1000) - corner[0], 8);
    for (double c : corner) EXPECT_NEAR(c, corner[0], 0.2);
}

TEST(SmoothAlongDistance, NoiseShrinksAndNoWidthChangesNothing) {
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 3);
    std::vector<ProfileSample> samples;
    for (double d = 0; d <= 5000; d += 10) samples.push_back({d, 500 + noise(random)});
    EXPECT_EQ(SmoothAlongDistance(samples, 0).size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(SmoothAlongDistance(samples, 0)[i].altitude, samples[i].altitude);

    const auto smoothed = SmoothAlongDistance(samples, 100);
    double squares = 0;
    // Fifty samples, 500 m, are left out at each end, where the smoothing has less to average. Of
    // 501 samples 401 remain, the number the sum is divided by below.
    for (std::size_t i = 50; i + 50 < smoothed.size(); ++i) squares += std::pow(smoothed[i].altitude - 500, 2);
    // The noise has a standard deviation of 3 m; 0.75 m asks for a reduction to less than a
    // quarter.
    EXPECT_LT(std::sqrt(squares / static_cast<double>(smoothed.size() - 100)), 0.75);
}

TEST(SmoothAlongDistance, RepeatedDistancesAndTinySeriesAreSafe) {
    // A window between samples at the same distance can have no extent, which must not lead to a
    // division by zero.
    const std::vector<ProfileSample> repeated{{0, 10}, {0, 20}, {50, 30}, {50, 30}, {100, 40}, {100, 0}};
    for (const auto& s : SmoothAlongDistance(repeated, 100)) EXPECT_TRUE(std::isfinite(s.altitude));
    EXPECT_TRUE(SmoothAlongDistance({}, 100).empty());
    EXPECT_EQ(SmoothAlongDistance(std::vector<ProfileSample>{{5, 7}}, 100)[0].altitude, 7);
}

} // namespace
} // namespace qex
