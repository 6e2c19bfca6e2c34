// Fit chart to stage: the scales a stage gets, its grid, and clicks read through the scale.
#include <gtest/gtest.h>

#include <string>

#include "edit/insert_point.h"
#include "model/profile_parser.h"
#include "profile_fixtures.h"
#include "view/chart_grid.h"
#include "view/chart_scale.h"

namespace qex::view {
namespace {

constexpr int kWidth = 1063, kHeight = 400;

Profile Parsed(const std::string& document) {
    Profile profile;
    ParseProfile(profile, document);
    return profile;
}

// The smallest document with a given start altitude; the sections are passed as finished lines, so
// a case can hold several.
std::string Stage(int startMetres, const std::string& sections) {
    return "<start altitude=\"" + std::to_string(startMetres) + "\" />\r\n" + sections;
}

// Distance over 1003 px with labels at least 60 px apart, altitude over 360 px with lines at
// least 20 px apart, 5 % of the span as margin on either side.
TEST(FitScale, ChoosesStepsOfOneTwoOrFive) {
    struct Case {
        const char* name;
        std::string document;
        analysis::AxisScale km, metres;
        const char* firstKmLabel;
        const char* lastMetreLabel;
    };
    // For the flat stage 5 % of 100 km on either side gives 110 km over 1003 px. A step of 5 km
    // would be 46 px, too close, so it is 10 km with 91 px. Its altitudes have no span and are
    // widened evenly around 500 m. In the tall stage 3300 m share 360 px: steps of 100 m would be
    // 11 px apart, 200 m are 22. The prologue's step lies below 1 km, so its labels carry a
    // decimal.
    const Case cases[] = {
        {"a flat stage widens to 100 m",
         Stage(500, "<section length=\"100\" slope=\"0\" />\r\n"),
         {-5, 105, 10},
         {450, 550, 10},
         "0 km",
         "550 m"},
        {"a tall stage up to 3,000 m",
         Stage(0, "<section length=\"30\" slope=\"10\" />\r\n"),
         {-1.5, 31.5, 2},
         {-150, 3150, 200},
         "0 km",
         "3000 m"},
        {"a 12 km time trial",
         Stage(100, "<section length=\"12\" slope=\"1\" />\r\n"),
         {-0.6, 12.6, 1},
         {94, 226, 10},
         "0 km",
         "220 m"},
        {"a 2 km prologue labels tenths",
         Stage(100, "<section length=\"2\" slope=\"5\" />\r\n"),
         {-0.1, 2.1, 0.2},
         {95, 205, 10},
         "0.0 km",
         "200 m"},
    };
    for (const Case& c : cases) {
        const Profile profile = Parsed(c.document);
        const ChartScale scale = FitScale(profile, kWidth, kHeight);
        ASSERT_FALSE(scale.Designed()) << c.name;
        const analysis::AxisScale& km = scale.DistanceAxis();
        const analysis::AxisScale& metres = scale.AltitudeAxis();
        // The ends include a computed margin and are compared with a tolerance; the step has to be
        // the chosen number itself.
        EXPECT_NEAR(km.low, c.km.low, 1e-9) << c.name;
        EXPECT_NEAR(km.high, c.km.high, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(km.step, c.km.step) << c.name;
        EXPECT_NEAR(metres.low, c.metres.low, 1e-9) << c.name;
        EXPECT_NEAR(metres.high, c.metres.high, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(metres.step, c.metres.step) << c.name;

        // the plot area's edges
        EXPECT_EQ(scale.X(km.low), kPlotLeft) << c.name;
        // The scale's low and high ends have to fall exactly on the plot's edges, on both axes.
        // Altitude is turned over: its low end is the bottom edge.
        EXPECT_EQ(scale.X(km.high), kWidth - kFitRightMargin) << c.name;
        EXPECT_EQ(scale.Y(metres.low, kHeight), kHeight - kFitBottomMargin) << c.name;
        EXPECT_EQ(scale.Y(metres.high, kHeight), kFitTopMargin) << c.name;

        const ChartGrid grid = GridOf(scale, kWidth, kHeight);
        ASSERT_FALSE(grid.kilometres.empty()) << c.name;
        // The axis begins below zero because of the margin, but the labels begin at 0 km.
        EXPECT_EQ(grid.kilometres.front().text, c.firstKmLabel) << c.name;
        EXPECT_EQ(grid.kilometres.front().x, scale.X(0)) << c.name;
        EXPECT_TRUE(grid.kilometres.front().centred) << c.name;
        ASSERT_FALSE(grid.metres.empty()) << c.name;
        EXPECT_EQ(grid.metres.back().text, c.lastMetreLabel) << c.name;
        // Here each kilometre label has its own line, unlike the designed grid with its 70 lines
        // and 17 labels.
        EXPECT_EQ(grid.vertical.size(), grid.kilometres.size()) << c.name;
        // The wanted 60 px hold before rounding. Each line is rounded to a whole pixel by up to
        // half a pixel, so a gap may lose up to one.
        for (std::size_t i = 1; i < grid.vertical.size(); ++i)
            EXPECT_GE(grid.vertical[i].from.x - grid.vertical[i - 1].from.x, 59) << c.name;
    }
}

TEST(FitScale, DesignedScaleKeepsTheDesignedGrid) {
    // A scale built without arguments is the designed one, and it must give the very same lines
    // and labels as the functions made for it.
    const ChartScale designed;
    const ChartGrid grid = GridOf(designed, kWidth, kHeight);
    EXPECT_EQ(grid.horizontal, HorizontalGridLines(kWidth, kHeight));
    EXPECT_EQ(grid.vertical, VerticalGridLines(kWidth, kHeight));
    EXPECT_EQ(grid.kilometres, KilometreLabels(kWidth, kHeight));
    EXPECT_EQ(grid.metres, MetreLabels(kHeight));
    EXPECT_EQ(designed.X(180), ChartX(180));
    EXPECT_EQ(designed.Y(400, kHeight), ChartY(400, kHeight));
    // Column 652 is km 200.67 and yields 200, so the distance is not rounded to the nearest km.
    // Row 203 is (320 - 203) * 10 = 1170 m.
    EXPECT_EQ(designed.Click(652, 203, kHeight), (ClickPoint{200, 1170}));
}

// The default document at the fitted scale and zoomed in: a click where a km and an altitude
// lie inserts what the designed scale inserts for the same km and m.
TEST(FitScale, ClickInsertsWhatTheDesignedScaleInserts) {
    const Profile profile = test::ExampleProfile();
    const MessageTable messages = test::GermanMessages();
    const ChartScale fit = FitScale(profile, kWidth, kHeight);
    // Enlarges the fitted axes eightfold around km 185 and fourfold around 1000 m, within the
    // limits for this chart size.
    const ChartScale zoomed(analysis::ZoomAxis(fit.DistanceAxis(), 185, 8, DistanceLimits(kWidth)),
                            analysis::ZoomAxis(fit.AltitudeAxis(), 1000, 4, AltitudeLimits(kHeight)), kWidth, kHeight);
    struct Case {
        long long km, metres;
    };
    // Points beyond the finish at km 180, on it, and at km 150 inside a section.
    const Case cases[] = {{185, 1200}, {187, -100}, {181, 400}, {180, 1000}, {150, 0}};
    for (const ChartScale* scale : {&fit, &zoomed}) {
        for (const Case& c : cases) {
            const std::int64_t x = scale->X(c.km), y = scale->Y(c.metres, kHeight);
            // Checked first, because the insertion below is given the km and metres directly and
            // would not notice a click that reads back differently. At the fitted scale a row is
            // about 6.4 m (2310 m over 360 px), so the round altitude has to be recovered from a
            // pixel that does not hit it exactly.
            ASSERT_EQ(scale->Click(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), kHeight),
                      (ClickPoint{c.km, c.metres}))
                << c.km << " km " << c.metres << " m";
            // The designed scale by hand: km 185 at 1200 m is (50 + 555, 320 - 120) = (605, 200).
            // The altitudes are multiples of 10, so the division leaves no remainder.
            const int designedX = static_cast<int>(50 + 3 * c.km), designedY = static_cast<int>(320 - c.metres / 10);
            const EditResult expected =
                InsertPointAt(kDefaultDocument, profile, messages, designedX, designedY, kHeight);
            const EditResult got = InsertPointTo(kDefaultDocument, profile, messages, c.km, c.metres);
            EXPECT_EQ(got.document, expected.document) << c.km << " km " << c.metres << " m";
            EXPECT_EQ(got.message, expected.message) << c.km << " km " << c.metres << " m";
        }
    }
}

// The overlay picture keeps its kilometres and metres: at the designed scale it lies from
// (50, 300) to (250, 400), that is from 0 to 66.7 km and from -800 to 200 m.
TEST(FitScale, OverlayMovesWithTheScale) {
    const ChartScale scale({0, 100, 10}, {-1000, 1000, 200}, kWidth, kHeight);
    const PixelRect r = scale.FromDesigned({50, 300, 250, 400}, kHeight);
    EXPECT_EQ(r.left, scale.X(0));
    // The right edge, 200 px from the origin at 3 px per km, is km 66.67. The L suffix keeps the
    // division from being cut to 66.
    EXPECT_EQ(r.right, scale.X(200.0L / 3));
    EXPECT_EQ(r.top, scale.Y(200, kHeight));
    EXPECT_EQ(r.bottom, scale.Y(-800, kHeight));
    // On the designed scale the rectangle must come back unchanged.
    EXPECT_EQ(ChartScale().FromDesigned({50, 300, 250, 400}, kHeight), (PixelRect{50, 300, 250, 400}));
}

} // namespace
} // namespace qex::view
