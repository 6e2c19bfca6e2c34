#include "analysis/repair_altitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qex {
namespace {

// Samples every step metres over length metres along profile(d), then faults laid on.
std::vector<ProfileSample> Sampled(double length, double step, const std::function<double(double)>& profile) {
    std::vector<ProfileSample> samples;
    for (double d = 0; d <= length; d += step) samples.push_back({d, profile(d)});
    return samples;
}

TEST(RepairAltitudeFaults, SpikesStepsAndImplausibleStretchesAreRepairedRealWallsAndNoiseKept) {
    const auto flat = [](double) { return 500.0; };
    const auto rising = [](double d) { return 500 + 0.02 * d; };
    // A 25 % wall of 300 m between 1000 m and 1300 m.
    const auto wall = [](double d) { return 500 + 0.25 * std::clamp(d - 1000, 0.0, 300.0); };
    const auto set = [](std::vector<ProfileSample>& s, std::size_t i, double add) { s[i].altitude += add; };
    const struct {
        const char* what;
        std::vector<ProfileSample> truth;
        std::function<void(std::vector<ProfileSample>&)> faults;
        std::size_t repaired;
        double within; // [m] of the truth everywhere after the repair
    } cases[] = {
        {"one spike", Sampled(2000, 10, flat), [&](auto& s) { set(s, 100, 80); }, 1, 0.001},
        {"a spike of three points", Sampled(2000, 10, rising),
         [&](auto& s) { set(s, 50, 60), set(s, 51, 70), set(s, 52, 60); }, 3, 0.001},
        {"a dip", Sampled(2000, 10, flat), [&](auto& s) { set(s, 150, -40); }, 1, 0.001},
        {"an altimeter calibrating at the start: 92 m off over the first 10 m", Sampled(2000, 5, rising),
         [&](auto& s) { set(s, 0, 92), set(s, 1, 92), set(s, 2, 92); }, 3, 0.35},
        {"a drift steeper than any road that the neighbours do not share", Sampled(2000, 10, flat),
         [&](auto& s) { set(s, 100, 20), set(s, 101, 40), set(s, 102, 40), set(s, 103, 20); }, 4, 0.001},
        {"a real 25 % wall of 300 m", Sampled(2000, 5, wall), [](auto&) {}, 0, 0},
        {"a receiver's noise of +-6 m", Sampled(2000, 5, flat),
         [](auto& s) {
             for (std::size_t i = 0; i < s.size(); ++i) s[i].altitude += i % 2 ? 6 : -6;
         },
         0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ProfileSample> samples = c.truth;
        c.faults(samples);
        EXPECT_EQ(RepairAltitudeFaults(samples), c.repaired);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i].altitude, c.truth[i].altitude, c.within) << samples[i].distance;
            EXPECT_EQ(samples[i].distance, c.truth[i].distance);
        }
    }
}

// A step without horizontal progress within the track: the longer side is trusted and the step
// becomes a ramp no steeper than a road can be; every step of the result is plausible.
TEST(RepairAltitudeFaults, AStepWithinTheTrackBecomesTheSteepestPlausibleRamp) {
    std::vector<ProfileSample> samples = Sampled(2000, 10, [](double d) { return d <= 800 ? 500.0 : 600.0; });
    samples.insert(samples.begin() + 81, {800, 600}); // the jump at one place
    const std::size_t repaired = RepairAltitudeFaults(samples);
    EXPECT_GT(repaired, 20u);
    EXPECT_LT(repaired, 35u);
    EXPECT_EQ(samples.back().altitude, 600);
    EXPECT_EQ(samples.front().altitude, 500);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double rise = std::abs(samples[i].altitude - samples[i - 1].altitude);
        EXPECT_LE(rise, kAltitudeNoise + kSteepestRoad * (samples[i].distance - samples[i - 1].distance)) << i;
    }
}

} // namespace
} // namespace qex
