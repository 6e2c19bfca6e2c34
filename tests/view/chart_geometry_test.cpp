/*
 * Pins down, in fixed numbers, how kilometres and metres become pixels: the background's grid and
 * labels, the profile's polygon, its markers and route lines, the cursor's readouts and the
 * overlay picture's rectangle. The profile cases let a function fill a fixed-size list with a
 * count, then compare the used part with the expected pixels. On the designed scale x is 50 + 3
 * per km, and in a chart 400 high y is 320 - metres / 10, so km 20 at 400 m stands at (110, 280).
 * The last test sends random pictures through the calibration and back onto that scale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <random>

#include "analysis/overlay_calibration.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "profile_fixtures.h"
#include "trace_pictures.h"
#include "view/chart_geometry.h"
#include "view/chart_grid.h"

namespace qex::view {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads stand in qex::view and
// not in the unnamed namespace below. Without them a failed comparison falls back to the generic
// printing of values.
void PrintTo(const PixelPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.from.x << "," << s.from.y << ")-(" << s.to.x << "," << s.to.y << ")";
}

namespace {

using test::ExampleProfile;

// Copies just the first count entries, as the array behind them has a fixed size and its remaining
// slots are not part of the result. Comparing vectors then checks the count along with the points.
std::vector<PixelPoint> Points(const PointList& list) {
    return {list.points.begin(), list.points.begin() + list.count};
}
std::vector<Segment> Segments(const SegmentList& list) { return {list.items.begin(), list.items.begin() + list.count}; }

TEST(ChartBackgroundGeometry, DesignSizeChart) {
    const auto horizontal = HorizontalGridLines(1063, 400);
    ASSERT_EQ(horizontal.size(), 19u);
    EXPECT_EQ(horizontal.front(), (Segment{{50, 361}, {1063, 361}}));
    EXPECT_EQ(horizontal[1].from.y, 341);
    EXPECT_EQ(horizontal.back(), (Segment{{50, 1}, {1063, 1}}));

    const auto vertical = VerticalGridLines(1063, 400);
    ASSERT_EQ(vertical.size(), 70u);
    EXPECT_EQ(vertical.front(), (Segment{{79, 0}, {79, 380}}));
    // The lines stand 30 px apart, so the 33rd is at 79 + 32 * 30 = 1039 and the next, at 1069,
    // lies past the width of 1063. The list holds 70 all the same, so its size says nothing about
    // how many are visible.
    int inside = 0;
    for (const Segment& s : vertical) inside += s.from.x < 1063;
    EXPECT_EQ(inside, 33);
    EXPECT_EQ(vertical[32].from.x, 1039);

    const auto km = KilometreLabels(1063, 400);
    ASSERT_EQ(km.size(), 17u);
    EXPECT_EQ(km.front(), (TextAnchor{"0 km", 40, 380}));
    EXPECT_EQ(km[1], (TextAnchor{"20 km", 100, 380}));
    EXPECT_EQ(km.back(), (TextAnchor{"320 km", 1000, 380}));

    const auto m = MetreLabels(400);
    // Right-aligned left of x = 50, centred on the grid lines; "3200 m" would be cut at the top.
    ASSERT_EQ(m.size(), 18u);
    // A label's y is 6 px above its grid line: 361 - 6 = 355 for the lowest. The top line at y = 1
    // would put its label at -5, which is why 19 lines have 18 labels.
    EXPECT_EQ(m[0], (TextAnchor{"-400 m", 47, 355, true}));
    EXPECT_EQ(m[2], (TextAnchor{"0 m", 47, 315, true}));
    EXPECT_EQ(m.back(), (TextAnchor{"3000 m", 47, 15, true}));
}

TEST(ChartBackgroundGeometry, SmallCharts) {
    struct Row {
        int w, h;
        std::size_t horizontal, vertical, km, metres;
    };
    // The rows sit on either side of each threshold. The lowest horizontal line is at height - 39
    // and must reach y = 1, so it appears at height 40; the lowest metre label is at height - 45
    // and may stand at 0, so it appears at 45. The vertical counts equal width / 15 and the
    // kilometre counts width / 60, both rounded down: 59 gives 3 and 0, 60 gives 4 and 1.
    for (const Row& r :
         {Row{1063, 39, 0, 70, 17, 0}, Row{1063, 40, 1, 70, 17, 0}, Row{1063, 45, 1, 70, 17, 1},
          Row{59, 400, 19, 3, 0, 18}, Row{60, 400, 19, 4, 1, 18}, Row{14, 400, 19, 0, 0, 18}, Row{0, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
        EXPECT_EQ(HorizontalGridLines(r.w, r.h).size(), r.horizontal);
        EXPECT_EQ(VerticalGridLines(r.w, r.h).size(), r.vertical);
        EXPECT_EQ(KilometreLabels(r.w, r.h).size(), r.km);
        EXPECT_EQ(MetreLabels(r.h).size(), r.metres);
    }
}

TEST(ProfileGeometry, ExampleProfile) {
    const Profile state = ExampleProfile();
    PointList points;
    // The return value is the stage's length in km, which is also what RouteLines takes as its
    // second argument below.
    EXPECT_EQ(FillProfilePoints(state, 400, points), 180);
    // Nine sections give ten corners from the start to the finish; two more at y = 375 close the
    // polygon along its foot, right to left. The first corner is 2000 m, 320 - 200 = 120.
    const std::vector<PixelPoint> want = {{50, 120},  {110, 280}, {155, 190}, {215, 330}, {395, 330}, {440, 225},
                                          {470, 305}, {530, 145}, {575, 280}, {590, 280}, {590, 375}, {50, 375}};
    EXPECT_EQ(Points(points), want);

    SegmentList markers;
    ProfileMarkers(state, 400, markers);
    // The checkpoint follows the fifth section, which ends at km 130, x = 50 + 390 = 440. Its
    // marker rises 40 px from the profile there.
    EXPECT_EQ(Segments(markers), (std::vector<Segment>{{{440, 225}, {440, 185}}}));

    SegmentList route;
    RouteLines(state, 180, 400, route);
    EXPECT_EQ(Segments(route), (std::vector<Segment>{{{455, 0}, {455, 380}}, {{590, 0}, {590, 380}}}));

    EXPECT_EQ(CursorLine(350, 400), (Segment{{350, 0}, {350, 400}}));
}

TEST(ProfileGeometry, CursorReadoutsAndCaret) {
    const Profile state = ExampleProfile();
    struct Row {
        std::int32_t cursorX;
        std::int64_t distance, altitude;
        std::optional<std::int64_t> caretLine;
    };
    const Row rows[] = {
        {350, 100, -100, 4}, // 45 km into the flat fourth section
        {110, 20, 400, 2},   // on the end of the first section: the next one takes the caret
        {111, 20, 420, 2},
        {589, 180, 400, 10},
        {590, 180, 400, std::nullopt}, // the profile's end
        {700, 217, 400, std::nullopt}, // beyond it the profile continues flat
        {20, -10, 2800, 1},            // left of the origin the first slope continues backwards
        {0, -17, 2000, 1},             // at or left of the image edge: the start altitude
        {-5, -18, 2000, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cursorX);
        EXPECT_EQ(Round(CursorDistance(r.cursorX)), r.distance);
        EXPECT_EQ(Round(state.StartAltitude + CursorRise(state, r.cursorX)), r.altitude);
        EXPECT_EQ(CaretTarget(state, CursorDistance(r.cursorX)), r.caretLine);
    }
}

TEST(ProfileGeometry, FreeSlotsNeverLendTheirOldSlope) {
    // Shorter documents parsed after the example leave its slopes in the freed slots.
    struct Row {
        const char* document;
        std::int32_t cursorX;
        std::int64_t altitude;
    };
    // In the first row the cursor is at km 50, far beyond the single 10 km section, which climbs 5
    // % from 100 to 600 m. A slope taken from a freed slot would move the result off 600.
    const Row rows[] = {
        {"<start altitude=\"100\" /><section length=\"10\" slope=\"5\" />", 200, 600},
        {"<start altitude=\"100\" />", 200, 100},
        {"<start altitude=\"100\" />", 20, 100}, // also left of the origin: an empty profile is flat
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.document);
        Profile state = ExampleProfile();
        ParseProfile(state, r.document);
        // Makes sure that an old slope really is left in the second slot; were it zero, the checks
        // below would hold even if freed slots were read.
        ASSERT_NE(state.SectionTable[1].Slope, 0);
        EXPECT_EQ(Round(state.StartAltitude + CursorRise(state, r.cursorX)), r.altitude);
        EXPECT_FALSE(CaretTarget(state, CursorDistance(r.cursorX)));
    }
}

TEST(ProfileGeometry, EmptyProfileIsAVerticalLineAtTheOrigin) {
    Profile state = ExampleProfile();
    ParseProfile(state, "<start altitude=\"1000\" />");
    EXPECT_EQ(state.Cumulative.TotalDistance, 0);
    EXPECT_EQ(state.Cumulative.EndAltitude, 1000);
    PointList points;
    EXPECT_EQ(FillProfilePoints(state, 400, points), 0);
    // With no sections the start, at 320 - 100 = 220, is the finish too, so both foot corners fall
    // on the origin's column.
    EXPECT_EQ(Points(points), (std::vector<PixelPoint>{{50, 220}, {50, 375}, {50, 375}}));
    SegmentList markers;
    ProfileMarkers(state, 400, markers);
    EXPECT_EQ(markers.count, 0);
}

TEST(ProfileGeometry, FullTableFillsAllPoints) {
    const Profile state = test::LongProfile();
    PointList points;
    // The length is a sum over the whole table, so it is compared with a small tolerance instead
    // of exactly.
    EXPECT_NEAR(static_cast<double>(FillProfilePoints(state, 400, points)), 300.0, 1e-9);
    // Index 0 is the start and index 1000 the end of the last section, then come the two foot
    // corners. A further section would have no room in the list.
    ASSERT_EQ(points.count, kMaxProfilePoints);
    EXPECT_EQ(points.points[1000].x, 950);
    EXPECT_EQ(points.points[1001], (PixelPoint{950, 375}));
    EXPECT_EQ(points.points[1002], (PixelPoint{50, 375}));
    SegmentList markers, route;
    ProfileMarkers(state, 400, markers);
    EXPECT_EQ(markers.count, 99); // the hundredth checkpoint follows the last section
    RouteLines(state, 300, 400, route);
    EXPECT_EQ(route.count, 100);
    EXPECT_EQ(route.items[99].from.x, 950);
}

TEST(ProfileGeometry, MarkersConsumeCheckpointsInOrder) {
    struct Row {
        std::vector<Extended> checkpoints;
        std::vector<std::int64_t> markerXs;
    };
    // A checkpoint entry is the number of the section it follows, counted from 1: sections 1 and 3
    // end at x = 110 and 215. With 3, 1, 4 the 3 is met first; then 1 is waited for while sections
    // 4 to 9 go by, so the 4 is never reached.
    const Row rows[] = {
        {{}, {}},
        {{1, 3}, {110, 215}},
        {{3, 1, 4}, {215}}, // an entry that matches no section stops all later markers
        {{9}, {}},          // after the last section
    };
    for (const Row& r : rows) {
        Profile state = ExampleProfile();
        // Clears the example's own checkpoint. Zero matches no section, so it also ends the list.
        state.CheckpointSection.fill(0);
        for (std::size_t k = 0; k < r.checkpoints.size(); ++k) state.CheckpointSection[k] = r.checkpoints[k];
        SegmentList markers;
        ProfileMarkers(state, 400, markers);
        std::vector<std::int64_t> xs;
        for (const Segment& s : Segments(markers)) xs.push_back(s.from.x);
        EXPECT_EQ(xs, r.markerXs);
    }
}

TEST(ProfileGeometry, PixelRoundIsRound) {
    // Halves go to the even neighbour. 7.49999999999999999 would become 7.5 in a double and round
    // to 8 instead of 7, and the values around 2^61 and 2^62 show whether a half survives next to
    // a large whole part.
    const Extended values[] = {0,
                               0.5L,
                               1.5L,
                               2.5L,
                               -0.5L,
                               -2.5L,
                               -3.5L,
                               7.49999999999999999L,
                               1e18L + 0.5L,
                               0x1p61L - 0.5L,
                               -0x1p61L + 0.5L,
                               0x1p62L - 0.5L,
                               -0x1p62L,
                               9.2e18L,
                               -9.2e18L};
    for (Extended v : values) EXPECT_EQ(PixelRound(v), Round(v)) << FloatToStr(v);
    EXPECT_EQ(PixelRound(2.5L), 2);
    EXPECT_EQ(PixelRound(-3.5L), -4);
    // 1e19 is above 2^63, about 9.22e18, and has no signed 64-bit value; the 9.2e18 in the table
    // is still below it.
    EXPECT_THROW(PixelRound(1e19L), Error);
}

TEST(ProfileGeometry, AbsurdValuesRaiseInsteadOfWrapping) {
    EXPECT_THROW(ChartX(1e30L), Error);
    EXPECT_THROW(ChartY(-92233720368547758080.0L, 400), Error); // 400 + 2^63
    EXPECT_EQ(ChartY(-1e4L, 400), 1320);
}

TEST(OverlayGeometry, Rectangles) {
    struct Row {
        OverlayFields fields;
        PixelRect want;
    };
    // In the second row the first field lifts the bottom by 50 to 350, the second moves the left
    // edge by 10 columns of 2 px to 50 - 20 = 30, and the fourth doubles the width to 400. The
    // third field, 20 in the next row, lowers the bottom edge and leaves the top.
    const Row rows[] = {
        {{0, 0, 0, 1, 1}, {50, 300, 250, 400}},    {{50, 10, 0, 2, 1}, {30, 250, 430, 350}},
        {{0, 0, 20, 1, 1}, {50, 300, 250, 420}},   {{0, 0, 0, -1, 1}, {50, 300, -150, 400}}, // mirrored
        {{0, 1, 0, 0.5L, 1}, {50, 300, 150, 400}}, // 49.5 rounds to the even 50
        {{0, 3, 0, 0.5L, 1}, {48, 300, 148, 400}}, // 48.5 rounds to the even 48
    };
    for (const Row& r : rows) {
        const PixelRect got = OverlayRectangle(200, 100, 400, r.fields);
        EXPECT_EQ(got, r.want) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

// Pictures of every scale and placement, calibrated by two points per axis anywhere in them:
// drawn as the background build draws them, each reference lands within half a chart pixel (the
// rectangle's rounding) of its place on the designed scale; where a picture column is drawn wider
// than a chart pixel, the whole cut X moves the picture in such steps: half of one more.
TEST(OverlayCalibration, ReferencesLandOnTheDesignedScaleWithinHalfAPixel) {
    // A fixed seed repeats the same pictures on each run, so a reported round can be reproduced.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const int chartHeight = 400;
    for (int round = 0; round < 2000; ++round) {
        const int width = 50 + static_cast<int>(unit(random) * 4000),
                  height = 50 + static_cast<int>(unit(random) * 3000);
        // Rows count downwards while altitude grows upwards, hence the negative metres per row.
        const double kmPerColumn = 0.01 + unit(random) * 2, metresPerRow = -(0.5 + unit(random) * 30);
        const double km0 = unit(random) * 50 - 10, m0 = unit(random) * 2000 - 200; // at column 0, row 0
        const auto km = [&](double column) { return km0 + column * kmPerColumn; };
        const auto metres = [&](double row) { return m0 + row * metresPerRow; };
        const double c1 = unit(random) * width, c2 = unit(random) * width;
        const double r1 = unit(random) * height, r2 = unit(random) * height;
        // References closer than 5 px on either axis are skipped, as a scale drawn through two
        // nearly equal points is poorly determined.
        if (std::fabs(c1 - c2) < 5 || std::fabs(r1 - r2) < 5) continue;
        const analysis::Calibration c = analysis::CalibrateOverlay(
            {{{c1, km(c1)}, {c2, km(c2)}}}, {{{r1, metres(r1)}, {r2, metres(r2)}}}, width, height);
        ASSERT_EQ(c.fault, analysis::CalibrationFault::None) << round;
        const OverlayFields fields = test::FieldsOf(c.placement);
        const PixelRect r = OverlayRectangle(width, height, chartHeight, fields);
        const analysis::ChartDesign design{chartHeight};
        // Besides the two references the picture's edges are checked. Both mappings are straight
        // lines, so their distance is greatest at an edge.
        for (double column : {0.0, c1, c2, static_cast<double>(width)}) {
            const double drawn = r.left + column * (r.right - r.left) / width;
            const double sx = c.placement.stretchX;
            // A stretch of 3 allows 0.5 + 1.5 = 2 px: moving the cut by one whole column shifts
            // the picture by 3 px, so the nearest cut can be 1.5 px off.
            EXPECT_NEAR(drawn, design.Plot().X(km(column)), (sx <= 1 ? 0.5 : 0.5 + 0.5 * sx) + 1e-6)
                << round << " column " << column;
        }
        for (double row : {0.0, r1, r2, static_cast<double>(height)}) {
            const double drawn = r.top + row * (r.bottom - r.top) / height;
            EXPECT_NEAR(drawn, design.Plot().Y(metres(row)), 0.5 + 1e-6) << round << " row " << row;
        }
    }
}

} // namespace
} // namespace qex::view
