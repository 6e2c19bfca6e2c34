/*
 * Checks the chart axis arithmetic with plain numbers: rounding a rough step up to 1, 2 or 5 times
 * a power of ten, fitting an axis round a range, then zooming, panning and listing grid values.
 * Most tests are tables of inputs and expected results, and the failure message names the row. The
 * fitted steps depend on the same rounding that the first test pins down, so a change there shows
 * up in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/axis_scale.h"

namespace qex::analysis {
namespace {

TEST(AxisScale, NiceSteps) {
    const double inf = std::numeric_limits<double>::infinity();
    // Steps already of the 1-2-5 form stay as they are, while 1.01 goes up to 2. Zero, negative,
    // infinite and NaN input gives 1, so a caller still gets a usable step.
    const std::pair<double, double> cases[] = {
        {1, 1},          {1.01, 2},  {2, 2},      {2.5, 5},     {5, 5}, {5.1, 10}, {7, 10},  {0.3, 0.5},
        {0.0012, 0.002}, {120, 200}, {999, 1000}, {1e-9, 1e-9}, {0, 1}, {-3, 1},   {inf, 1}, {std::nan(""), 1},
    };
    for (const auto& [rough, step] : cases) EXPECT_DOUBLE_EQ(NiceStep(rough), step) << rough;
}

TEST(AxisScale, StepDecimals) {
    const std::pair<double, int> cases[] = {{1000, 0}, {1, 0}, {0.5, 1}, {0.2, 1}, {0.1, 1}, {0.05, 2}, {0.001, 3}};
    for (const auto& [step, decimals] : cases) EXPECT_EQ(StepDecimals(step), decimals) << step;
}

// Stages as the chart fits them: distance over 1013 px with labels 60 px apart, altitude over
// 355 px with lines 20 px apart.
TEST(AxisScale, FitsStages) {
    const AxisLimits distance{1013, 60, 1, 1e5};
    const AxisLimits altitude{355, 20, 100, 1e6};
    struct Case {
        const char* name;
        double low, high;
        const AxisLimits& limits;
        AxisScale expected;
    };
    // A margin of 5 % goes on each side: 0 to 180 gains 9 and spans 198, where 60 of 1013 px cover
    // 11.7, rounded up to 20.
    const Case cases[] = {
        {"a 180 km stage", 0, 180, distance, {-9, 189, 20}},
        {"a 12 km time trial", 0, 12, distance, {-0.6, 12.6, 1}},
        {"a tall stage up to 3,100 m", -100, 3100, altitude, {-260, 3260, 200}},
        {"a flat stage widens to 100 m", 250, 250, altitude, {200, 300, 10}},
        {"an empty profile widens to 1 km", 0, 0, distance, {-0.5, 0.5, 0.1}},
        {"beyond the widest range", -1e300, 1e300, distance, {-5e4, 5e4, 1e4}},
        {"beyond the double range", -1.5e308, 1.5e308, distance, {-5e4, 5e4, 1e4}},
    };
    for (const Case& c : cases) {
        const AxisScale a = FitAxis(c.low, c.high, c.limits);
        EXPECT_NEAR(a.low, c.expected.low, 1e-9) << c.name;
        EXPECT_NEAR(a.high, c.expected.high, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(a.step, c.expected.step) << c.name;
        // the whole range shows unless it is wider than the widest, and grid lines keep their spacing
        if (c.high - c.low <= c.limits.maxSpan) {
            // For the last row high - low overflows to infinity, which also skips these two
            // checks.
            EXPECT_LE(a.low, c.low) << c.name;
            EXPECT_GE(a.high, c.high) << c.name;
        }
        EXPECT_GE(a.step / (a.high - a.low) * c.limits.pixels, c.limits.minSpacing - 1e-9) << c.name;
    }
}

TEST(AxisScale, ZoomKeepsTheAnchorAndTheLimits) {
    const AxisLimits limits{1000, 60, 1, 1000};
    const AxisScale fit{0, 200, 20};
    // The anchor keeps its relative place: 50 lies a quarter along 0 to 200, and still does along
    // 25 to 125.
    const AxisScale in = ZoomAxis(fit, 50, 2, limits);
    EXPECT_DOUBLE_EQ(in.low, 25);
    EXPECT_DOUBLE_EQ(in.high, 125);
    EXPECT_DOUBLE_EQ(in.step, 10);
    const AxisScale back = ZoomAxis(in, 50, 0.5, limits);
    EXPECT_DOUBLE_EQ(back.low, 0);
    EXPECT_DOUBLE_EQ(back.high, 200);
    // the span stops at the limits, the anchor still keeps its place
    const AxisScale deep = ZoomAxis(fit, 100, 1e6, limits);
    EXPECT_DOUBLE_EQ(deep.high - deep.low, 1);
    EXPECT_DOUBLE_EQ(deep.low, 99.5);
    EXPECT_DOUBLE_EQ(ZoomAxis(fit, 100, 1e-6, limits).high - ZoomAxis(fit, 100, 1e-6, limits).low, 1000);
    // factors that are no zoom leave the axis alone
    EXPECT_EQ(ZoomAxis(fit, 50, 0, limits), fit);
    EXPECT_EQ(ZoomAxis(fit, 50, std::nan(""), limits), fit);
}

TEST(AxisScale, PanAndGrid) {
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(PanAxis({0, 200, 20}, 15), (AxisScale{15, 215, 20}));
    EXPECT_EQ(PanAxis({0, 200, 20}, std::nan("")), (AxisScale{0, 200, 20}));
    EXPECT_EQ(GridValues({-9, 189, 20}), (std::vector<double>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180}));
    EXPECT_EQ(GridValues({-0.5, 0.5, 0.25}), (std::vector<double>{-0.5, -0.25, 0, 0.25, 0.5}));
    // The list is capped at 1000 values, however small the step is against the range.
    EXPECT_EQ(GridValues({0, 1e9, 1}).size(), 1000u);
    EXPECT_TRUE(GridValues({0, 1, 0}).empty());
}

} // namespace
} // namespace qex::analysis
