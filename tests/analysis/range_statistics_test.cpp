// The range read-out's figures on a small profile.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/range_statistics.h"

namespace qex::analysis {
namespace {

// 1000 m, up 10 km at 5 % to 1500 m, flat 2 km, down 4 km at -10 % to 1100 m, up 4 km at 2 %.
const std::vector<ProfilePoint> kLine = {{0, 1000}, {10, 1500}, {12, 1500}, {16, 1100}, {20, 1180}};

TEST(RangeStatistics, FiguresOfARange) {
    struct Case {
        const char* name;
        double a, b;
        // Largest slope means largest with its sign, so a range that only descends at 10 % reports
        // -10, not 0 or 10.
        RangeFigures expected;
    };
    // From km 8 to 14 the line climbs from 1400 to 1500 m and falls to 1300 m: 100 m of gain, 200
    // m of loss, and -100 m over 6 km, which is -10 / 6 %. The average uses the net difference,
    // not the gain. A range without length reports 0 for both slopes instead of dividing by zero.
    const Case cases[] = {
        {"the whole profile", 0, 20, {0, 20, 580, 400, 0.9, 5}},
        {"dragged from right to left", 20, 0, {0, 20, 580, 400, 0.9, 5}},
        {"inside one section", 2, 6, {2, 6, 200, 0, 5, 5}},
        {"across the summit and down", 8, 14, {8, 14, 100, 200, -10.0 / 6, 5}},
        {"the descent only: its least steep section", 13, 15, {13, 15, 0, 200, -10, -10}},
        {"flat and a little climb", 11, 18, {11, 18, 40, 400, -360.0 / 70, 2}},
        {"beyond the end is cut off", 18, 40, {18, 20, 40, 0, 2, 2}},
        {"before the start is cut off", -5, 1, {0, 1, 50, 0, 5, 5}},
        {"no length", 12, 12, {12, 12, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RangeFigures r = RangeStatistics(kLine, c.a, c.b);
        // The ends come back in ascending order and cut to the profile, whichever way round a and
        // b were given.
        EXPECT_DOUBLE_EQ(r.fromKm, c.expected.fromKm) << c.name;
        EXPECT_DOUBLE_EQ(r.toKm, c.expected.toKm) << c.name;
        EXPECT_NEAR(r.gainM, c.expected.gainM, 1e-9) << c.name;
        EXPECT_NEAR(r.lossM, c.expected.lossM, 1e-9) << c.name;
        EXPECT_NEAR(r.averageSlope, c.expected.averageSlope, 1e-9) << c.name;
        EXPECT_NEAR(r.maxSlope, c.expected.maxSlope, 1e-9) << c.name;
    }
}

TEST(RangeStatistics, EmptyAndSinglePointProfiles) {
    const RangeFigures none = RangeStatistics({}, 0, 10);
    EXPECT_EQ(none.LengthKm(), 0);
    // A single point has a position but no section, so a range over it has neither length nor
    // slope.
    const std::vector<ProfilePoint> start = {{0, 500}};
    const RangeFigures one = RangeStatistics(start, 0, 10);
    EXPECT_EQ(one.LengthKm(), 0);
    EXPECT_EQ(one.gainM, 0);
    EXPECT_EQ(one.maxSlope, 0);
}

} // namespace
} // namespace qex::analysis
