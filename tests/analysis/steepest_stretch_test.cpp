/*
 * Checks SteepestStretch, which looks for the window of a given length in km with the highest
 * gradient in percent. Line turns lengths and slopes into profile points and Text turns the result
 * into a string, so that one table can compare found stretches and missing ones alike. A second
 * test works out the altitude at any km of random profiles and slides a window along in fine steps
 * to confirm the maximum from both sides.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/steepest_stretch.h"

namespace qex::analysis {
namespace {

using Sections = std::vector<std::pair<double, double>>; // (length km, slope %)

std::vector<ProfilePoint> Line(const Sections& sections) {
    // A slope of 1 % climbs 1 m per 0.1 km, so 0.4 km at 12 % adds 48 m. A negative length moves
    // the line back in km.
    std::vector<ProfilePoint> line{{0, 100}};
    for (const auto& [length, slope] : sections)
        line.push_back({line.back().km + length, line.back().m + slope * (length / 0.1)});
    return line;
}

std::string Text(const std::optional<Stretch>& s) {
    if (!s) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f%% from %.3f", s->gradient, s->fromKm);
    return text;
}

TEST(SteepestStretch, Profiles) {
    struct Case {
        const char* name;
        std::vector<ProfilePoint> line;
        double lengthKm;
        const char* expected;
    };
    // For 7.2 % the window from km 2 takes 0.4 km at 12 % (48 m) and 0.6 km at 4 % (24 m): 72 m in
    // 1 km. Where windows tie, as on the flat stage or across the jump, the earliest start is
    // expected.
    const Case cases[] = {
        {"a stage shorter than the window", Line({{0.5, 10}, {0.49, 12}}), 1, "none"},
        {"a stage as long as the window", Line({{0.5, 10}, {0.5, 12}}), 1, "11.000% from 0.000"},
        {"a steep section shorter than the window takes its steeper neighbour", Line({{2, 2}, {0.4, 12}, {2, 4}}), 1,
         "7.200% from 2.000"},
        {"a window straddling two sections, starting inside a section", Line({{3, 0}, {0.7, 8}, {0.7, 9}, {3, 0}}), 1,
         "8.700% from 3.400"},
        {"500 m straddling two sections", Line({{3, 0}, {0.7, 8}, {0.3, 9}, {3, 0}}), 0.5, "8.600% from 3.500"},
        {"a window ending inside a section", Line({{2, 0}, {0.3, 10}, {0.4, 3}, {2, 1}}), 1, "4.500% from 2.000"},
        {"a downhill-only stage gives its gentlest descent", Line({{1, -3}, {1, -5}, {1, -2}}), 1,
         "-2.000% from 2.000"},
        {"a flat stage", Line({{5, 0}}), 0.5, "0.000% from 0.000"},
        {"no window crosses a section of negative length", Line({{0.6, 10}, {-0.5, 0}, {0.6, 10}}), 1, "none"},
        {"the longest run forward holds the window", Line({{0.6, 10}, {-0.5, 0}, {1.2, 5}}), 1, "5.000% from 0.100"},
        {"a jump at one place counts where the window reaches it",
         {{0, 0}, {1, 20}, {1, 70}, {2, 90}},
         1,
         "7.000% from 0.000"},
        {"only the start point", {{0, 100}}, 0.5, "none"},
        {"no point", {}, 1, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(SteepestStretch(c.line, c.lengthKm)), c.expected) << c.name;
}

// The sliding maximum is never beaten by any of a fine grid of windows and is reached by one.
TEST(SteepestStretch, AgreesWithDenseSampling) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> length(0.05, 1.5), slope(-12, 14);
    for (int round = 0; round < 20; ++round) {
        Sections sections;
        for (int i = 0; i < 30; ++i) sections.emplace_back(length(random), slope(random));
        const std::vector<ProfilePoint> line = Line(sections);
        // Interpolates on the first piece that ends at or after km; lengths of at least 0.05 km
        // keep the divisor above zero.
        const auto at = [&](double km) {
            for (std::size_t i = 1; i < line.size(); ++i)
                if (line[i].km >= km)
                    return line[i - 1].m +
                           (line[i].m - line[i - 1].m) * (km - line[i - 1].km) / (line[i].km - line[i - 1].km);
            return line.back().m;
        };
        const std::optional<Stretch> best = SteepestStretch(line, 1);
        // Thirty pieces of at least 0.05 km make 1.5 km or more, so a 1 km window fits in each
        // round.
        ASSERT_TRUE(best);
        EXPECT_NEAR((at(best->fromKm + 1) - at(best->fromKm)) / 10, best->gradient, 1e-9);
        double sampled = -1e9;
        for (double km = 0; km + 1 <= line.back().km; km += 0.001)
            sampled = std::max(sampled, (at(km + 1) - at(km)) / 10);
        EXPECT_LE(sampled, best->gradient + 1e-9);
        // Slopes from -12 to 14 change a window's height by at most 0.26 m per metre moved, which
        // is 0.026 % over 1 km, so a grid of 1 m must come within 0.05.
        EXPECT_GE(sampled, best->gradient - 0.05) << "round " << round;
    }
}

} // namespace
} // namespace qex::analysis
