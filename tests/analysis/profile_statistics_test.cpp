/*
 * Builds altitude profiles from lengths and slopes, runs the statistics on them and compares the
 * outcome as text. Line turns sections into points, ComputeStatistics reads those, and Summary
 * writes the totals and climbs in one string through N, so a failing case shows all its figures at
 * once. Further tests cover the steepest stretches and the limits between climb categories and
 * gradient classes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "analysis/gradient_class.h"
#include "analysis/profile_statistics.h"

namespace qex::analysis {
namespace {

using Sections = std::vector<std::pair<double, double>>; // (length km, slope %)

// Each section adds a point to the one before it. One per cent over 0.1 km is one metre, so 5 km
// at 6 % rises 6 * 50 = 300 m. No sections leave the single starting point.
std::vector<ProfilePoint> Line(double startAltitude, const Sections& sections) {
    std::vector<ProfilePoint> line{{0, startAltitude}};
    for (const auto& [length, slope] : sections)
        line.push_back({line.back().km + length, line.back().m + slope * (length / 0.1)});
    return line;
}

// Two decimals, trailing zeros dropped, as the stats command prints its numbers.
std::string N(double v) {
    char text[64];
    // Rounded before printing, so halves go away from zero where the double holds them exactly.
    std::snprintf(text, sizeof text, "%.2f", std::round(v * 100) / 100);
    std::string s = text;
    // Zeros are dropped only behind a decimal point, and the loop stops at the point: 2000.00
    // becomes 2000, not 2.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative value such as -0.001 rounds to minus zero and would print as -0.
    return s == "-0" ? "0" : s;
}

std::string Summary(const ProfileStatistics& s) {
    std::string out = "len " + N(s.lengthKm) + " alt " + N(s.startM) + ".." + N(s.endM) + " up " + N(s.ascentM) +
                      " down " + N(s.descentM) + " high " + N(s.highest.km) + "/" + N(s.highest.m) + " low " +
                      N(s.lowest.km) + "/" + N(s.lowest.m) + " slopes " + N(s.maxSlope) + "/" + N(s.minSlope);
    // Only listed climbs appear, each behind a bar, so an expected text without a bar also asserts
    // that no climb was found.
    for (const Climb& c : s.climbs)
        out += " | " + N(c.startKm) + "-" + N(c.endKm) + " " + N(c.lengthKm) + "km " + N(c.gainM) + "m " +
               N(c.avgSlope) + "% max " + N(c.maxSlope) + " cat " + std::string(CategoryName(c.category));
    return out;
}

TEST(ProfileStatistics, Profiles) {
    struct Case {
        const char* name;
        double start;
        Sections sections;
        const char* expected;
    };
    // The dip cases fix when a climb ends: the drop must reach 30 m or 10 % of the gain so far,
    // whichever is larger. After 1000 m of gain 90 m stays inside and 100 m ends it; after 200 m,
    // 25 m stays inside although it is over 10 %, and 30 m ends it. The categories agree with a
    // score of length in metres times average slope: 2 km at 4 % makes 8000 and is listed, 2 km at
    // 3.5 % makes 7000 and is not.
    const Case cases[] = {
        {"default document",
         2000,
         {{20, -8}, {15, 6}, {20, -7}, {60, 0}, {15, 7}, {10, -8}, {20, 8}, {15, -9}, {5, 0}},
         "len 180 alt 2000..400 up 3550 down 5150 high 0/2000 low 55/-100 slopes 8/-9"
         " | 20-35 15km 900m 6% max 6 cat HC | 115-130 15km 1050m 7% max 7 cat HC"
         " | 140-160 20km 1600m 8% max 8 cat HC"},
        {"a short dip stays inside the climb",
         100,
         {{5, 5}, {1, -2}, {5, 5}},
         "len 11 alt 100..580 up 500 down 20 high 11/580 low 0/100 slopes 5/-2"
         " | 0-11 11km 480m 4.36% max 5 cat 2"},
        {"a dip under 10 % of the gain so far stays inside",
         0,
         {{10, 10}, {1, -9}, {5, 6}},
         "len 16 alt 0..1210 up 1300 down 90 high 16/1210 low 0/0 slopes 10/-9"
         " | 0-16 16km 1210m 7.56% max 10 cat HC"},
        {"a dip of 10 % of the gain ends the climb",
         0,
         {{10, 10}, {1, -10}, {5, 6}},
         "len 16 alt 0..1200 up 1300 down 100 high 16/1200 low 0/0 slopes 10/-10"
         " | 0-10 10km 1000m 10% max 10 cat HC | 11-16 5km 300m 6% max 6 cat 3"},
        {"a dip under 30 m stays inside a small climb",
         0,
         {{10, 2}, {1, -2.5}, {5, 4}},
         "len 16 alt 0..375 up 400 down 25 high 16/375 low 0/0 slopes 4/-2.5"
         " | 0-16 16km 375m 2.34% max 4 cat 2"},
        {"a dip of 30 m ends a small climb",
         0,
         {{10, 2}, {1, -3}, {5, 4}},
         "len 16 alt 0..370 up 400 down 30 high 16/370 low 0/0 slopes 4/-3"
         " | 0-10 10km 200m 2% max 2 cat 3 | 11-16 5km 200m 4% max 4 cat 3"},
        {"two climbs split by a long descent",
         500,
         {{5, 5}, {10, -5}, {5, 5}},
         "len 20 alt 500..500 up 500 down 500 high 5/750 low 15/250 slopes 5/-5"
         " | 0-5 5km 250m 5% max 5 cat 3 | 15-20 5km 250m 5% max 5 cat 3"},
        {"flat foot and flat top are not part of the climb",
         300,
         {{10, 0}, {10, 5}, {5, 0}, {5, -1}},
         "len 30 alt 300..750 up 500 down 50 high 20/800 low 0/300 slopes 5/-1"
         " | 10-20 10km 500m 5% max 5 cat 2"},
        {"a climb below 8,000 is not listed",
         0,
         {{2, 3.5}},
         "len 2 alt 0..70 up 70 down 0 high 2/70 low 0/0 slopes 3.5/3.5"},
        {"a climb of exactly 8,000 is category 4",
         0,
         {{2, 4}},
         "len 2 alt 0..80 up 80 down 0 high 2/80 low 0/0 slopes 4/4 | 0-2 2km 80m 4% max 4 cat 4"},
        {"the profile ends while climbing",
         1000,
         {{10, -3}, {5, 6}},
         "len 15 alt 1000..1000 up 300 down 300 high 0/1000 low 10/700 slopes 6/-3"
         " | 10-15 5km 300m 6% max 6 cat 3"},
        {"one section",
         0,
         {{10, 9}},
         "len 10 alt 0..900 up 900 down 0 high 10/900 low 0/0 slopes 9/9"
         " | 0-10 10km 900m 9% max 9 cat HC"},
        {"no section", 1234, {}, "len 0 alt 1234..1234 up 0 down 0 high 0/1234 low 0/1234 slopes 0/0"},
        {"a section of no length has no gradient",
         0,
         {{0, 50}, {10, -1}},
         "len 10 alt 0..-100 up 0 down 100 high 0/0 low 10/-100 slopes -1/-1"},
        {"a rise folded back by a negative length is no climb",
         0,
         {{-5, -10}},
         "len -5 alt 0..500 up 500 down 0 high -5/500 low 0/0 slopes -10/-10"},
    };
    for (const Case& c : cases) EXPECT_EQ(Summary(ComputeStatistics(Line(c.start, c.sections))), c.expected) << c.name;
}

TEST(ProfileStatistics, SteepestStretchesOfTheStageAndOfEachClimb) {
    // a 12 % wall of 600 m in a 5 % climb, then a short steep ramp of 900 m at 10 %
    const ProfileStatistics s = ComputeStatistics(Line(0, {{3, 5}, {0.6, 12}, {3, 5}, {5, -6}, {0.9, 10}}));
    ASSERT_TRUE(s.steepestKm && s.steepest500m);
    // The best kilometre holds the whole wall and 400 m of the 5 % slope: 72 + 20 = 92 m. Every
    // window starting between 2.6 and 3.0 km ties, and the earliest is expected.
    EXPECT_EQ(N(s.steepestKm->gradient) + " from " + N(s.steepestKm->fromKm), "9.2 from 2.6");
    EXPECT_EQ(N(s.steepest500m->gradient) + " from " + N(s.steepest500m->fromKm), "12 from 3");
    // The ramp gains 90 m over 900 m, enough for category 4, so it is listed although it is too
    // short to have a steepest kilometre.
    ASSERT_EQ(s.climbs.size(), 2u);
    EXPECT_EQ(N(s.climbs[0].steepestKmSlope.value_or(-1)), "9.2");
    EXPECT_FALSE(s.climbs[1].steepestKmSlope) << "shorter than a kilometre";
}

TEST(ProfileStatistics, EmptyLineGivesZeros) {
    // No point at all, unlike the case without sections above, which still has its starting point
    // and altitude.
    EXPECT_EQ(Summary(ComputeStatistics({})), "len 0 alt 0..0 up 0 down 0 high 0/0 low 0/0 slopes 0/0");
}

TEST(ClimbCategory, ScoreBoundaries) {
    // Each limit belongs to the category above it: 15999 is still 4, 16000 is 3. Below 8000 there
    // is no category, written here as an empty name.
    const std::pair<double, const char*> cases[] = {
        {7999.99, ""}, {8000, "4"},  {15999, "4"}, {16000, "3"},  {31999, "3"}, {32000, "2"},
        {63999, "2"},  {64000, "1"}, {79999, "1"}, {80000, "HC"}, {1e9, "HC"},
    };
    for (const auto& [score, name] : cases) {
        const auto category = CategoryForScore(score);
        EXPECT_EQ(category ? CategoryName(*category) : "", name) << score;
    }
}

TEST(GradientClass, Boundaries) {
    using G = GradientClass;
    // Lower limits are inclusive here too, so -4 is already Easy and Descent needs a slope below
    // it. The outermost classes have no further limit in these cases: -30 and 40 still fall into
    // them.
    const std::pair<double, G> cases[] = {
        {-30, G::Descent}, {-4.01, G::Descent}, {-4, G::Easy},       {0, G::Easy},
        {2.99, G::Easy},   {3, G::Moderate},    {5.99, G::Moderate}, {6, G::Hard},
        {9, G::Steep},     {11.99, G::Steep},   {12, G::VerySteep},  {40, G::VerySteep},
    };
    for (const auto& [percent, expected] : cases) EXPECT_EQ(ClassOfGradient(percent), expected) << percent;
}

} // namespace
} // namespace qex::analysis
