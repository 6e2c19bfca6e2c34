/*
 * Checks the reduction of a densely sampled profile to few vertices, given as indices into the
 * samples, with a vertical tolerance and a limit on the pieces. Along produces samples around a
 * known stage, SimplifyProfile picks vertices, and Deviation measures independently how far the
 * samples lie from the resulting line. The tests cover exact corners, noisy data, a limit too low
 * for the tolerance, and samples that share a distance.
 */
#include "analysis/simplify_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qex {
namespace {

// The largest vertical distance of any sample from the line through the chosen vertices.
double Deviation(const std::vector<ProfileSample>& s, const std::vector<std::size_t>& v) {
    double worst = 0;
    // Neighbouring vertices need different distances, or the interpolation below divides by zero.
    // Writing k + 1 < size instead of subtracting keeps an empty list from wrapping round; it
    // gives 0.
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        const ProfileSample a = s[v[k]], b = s[v[k + 1]];
        for (std::size_t i = v[k]; i <= v[k + 1]; ++i) {
            const double line =
                a.altitude + (b.altitude - a.altitude) * (s[i].distance - a.distance) / (b.distance - a.distance);
            worst = std::max(worst, std::abs(s[i].altitude - line));
        }
    }
    return worst;
}

// Samples every step metres of the profile through the given corners, with noise.
std::vector<ProfileSample> Along(const std::vector<ProfileSample>& corners, double step, double noise, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> error(0, noise);
    std::vector<ProfileSample> samples;
    // Sampling restarts at each corner, so corners are samples even when the step does not divide
    // the stretch: with 30 m steps the last sample before 4000 m is at 3990 m, and the next is at
    // 4000 m. A stretch leaves out its end, which the following one supplies.
    for (std::size_t c = 0; c + 1 < corners.size(); ++c)
        for (double d = corners[c].distance; d < corners[c + 1].distance; d += step) {
            const double t = (d - corners[c].distance) / (corners[c + 1].distance - corners[c].distance);
            samples.push_back({d, corners[c].altitude + t * (corners[c + 1].altitude - corners[c].altitude) +
                                      (noise > 0 ? error(random) : 0)});
        }
    // The last corner has no following stretch, so it is added here, without noise.
    samples.push_back(corners.back());
    return samples;
}

const std::vector<ProfileSample> kStage{{0, 1000},    {4000, 1400}, {6000, 1400},
                                        {9000, 1100}, {9500, 1150}, {15000, 500}};

TEST(SimplifyProfile, AStraightPieceProfileComesBackAsItsCorners) {
    const auto samples = Along(kStage, 10, 0, 0);
    const SimplifiedProfile simple = SimplifyProfile(samples, 0.01, 1000);
    ASSERT_EQ(simple.vertices.size(), kStage.size());
    // Exact comparison works because the vertices are samples themselves, not computed points.
    for (std::size_t k = 0; k < kStage.size(); ++k) EXPECT_EQ(samples[simple.vertices[k]].distance, kStage[k].distance);
    EXPECT_LE(simple.deviation, 0.01);
    EXPECT_EQ(simple.tolerance, 0.01);
}

TEST(SimplifyProfile, EverySampleStaysWithinTheToleranceWithFewPieces) {
    struct Case {
        double tolerance, noise, step;
    };
    // A limit of 1000 pieces leaves enough room in these cases, so the tolerance asked for must be
    // kept.
    for (const Case c : {Case{5, 3, 10}, Case{1, 0.3, 5}, Case{20, 3, 30}, Case{0.5, 0.1, 25}}) {
        const auto samples = Along(kStage, c.step, c.noise, 7);
        const SimplifiedProfile simple = SimplifyProfile(samples, c.tolerance, 1000);
        EXPECT_FALSE(simple.ToleranceRaised(c.tolerance));
        EXPECT_LE(Deviation(samples, simple.vertices), c.tolerance + 1e-9) << c.tolerance;
        EXPECT_NEAR(simple.deviation, Deviation(samples, simple.vertices), 1e-9);
        EXPECT_EQ(simple.vertices.front(), 0u);
        EXPECT_EQ(simple.vertices.back(), samples.size() - 1);
        EXPECT_TRUE(std::is_sorted(simple.vertices.begin(), simple.vertices.end()));
        // No corner the line between its neighbours would make unnecessary.
        for (std::size_t k = 1; k + 1 < simple.vertices.size(); ++k) {
            auto without = simple.vertices;
            without.erase(without.begin() + static_cast<long>(k));
            // Taking out one inner vertex joins its neighbours directly. If the samples still
            // fitted, the vertex would have been superfluous.
            EXPECT_GT(Deviation(samples, without), simple.tolerance) << k;
        }
    }
}

TEST(SimplifyProfile, TooFewPiecesRaiseTheToleranceToWhatTheyReach) {
    const auto samples = Along(kStage, 10, 3, 11);
    // The stage has five straight pieces, so three cannot follow it within 0.5 m. The limit wins
    // over the tolerance, and the result reports the raised value.
    const SimplifiedProfile simple = SimplifyProfile(samples, 0.5, 3);
    // Three pieces have four vertices.
    EXPECT_LE(simple.vertices.size(), 4u);
    EXPECT_TRUE(simple.ToleranceRaised(0.5));
    EXPECT_GE(simple.tolerance, simple.deviation);
    EXPECT_NEAR(simple.deviation, Deviation(samples, simple.vertices), 1e-9);
}

TEST(SimplifyProfile, RepeatedDistancesGiveNoPieceOfLengthZero) {
    // Distances 0, 10 and 20 each occur more than once with different altitudes, as vertical
    // steps. No line can meet these, even at tolerance 0, so at most one sample of each distance
    // may become a vertex.
    std::vector<ProfileSample> samples{{0, 0}, {0, 5}, {10, 50}, {10, -20}, {10, 0}, {20, 0}, {20, 30}};
    const SimplifiedProfile simple = SimplifyProfile(samples, 0, 1000);
    for (std::size_t k = 0; k + 1 < simple.vertices.size(); ++k)
        EXPECT_LT(samples[simple.vertices[k]].distance, samples[simple.vertices[k + 1]].distance);
    // The end is the last sample, not the earlier one at the same distance of 20.
    EXPECT_EQ(simple.vertices.back(), samples.size() - 1);

    EXPECT_TRUE(SimplifyProfile({}, 5, 1000).vertices.empty());
    // Two samples at one distance span no piece, which leaves a single vertex.
    EXPECT_EQ(SimplifyProfile(std::vector<ProfileSample>{{3, 1}, {3, 2}}, 5, 1000).vertices.size(), 1u);
}

} // namespace
} // namespace qex
