/*
 * Checks how two distance references and two altitude references on a picture become a placement
 * on the designed scale. One test feeds references that already match that scale and expects no
 * stretch and no offset; the other feeds sets with one defect each and expects the fault and the
 * reference it is blamed on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/overlay_calibration.h"

namespace qex::analysis {
namespace {

// The program's own chart as a picture: 0 km at column 50, 3 columns per km, 0 m at row 320 of
// 400, 10 m per row. Placed exactly where the designed scale wants it, with no field to spare.
TEST(CalibrateOverlay, TheProgramsOwnChartLiesOnTheDesignedScale) {
    // References pair a pixel with a value: columns 50 to 350 for 100 km, rows 320 to 120 for 2000
    // m.
    const Calibration c = CalibrateOverlay({{{50, 0}, {350, 100}}}, {{{320, 0}, {120, 2000}}}, 1063, 400);
    ASSERT_EQ(c.fault, CalibrationFault::None);
    EXPECT_EQ(c.placement.cutX, 50);
    EXPECT_EQ(c.placement.stretchX, 1);
    EXPECT_EQ(c.placement.yOffset, 0);
    EXPECT_EQ(c.placement.cutY, 0);
    EXPECT_EQ(c.placement.stretchY, 1);
}

TEST(CalibrateOverlay, RefusesReferencesThatFixNoScale) {
    struct Case {
        const char* name;
        std::array<AxisReference, 2> x, y;
        CalibrationFault fault;
        // Counts through x first and then y, so 1 is the second distance and 2 the first altitude.
        // Faults that concern a pair or the scale expect 0.
        int reference;
    };
    // NAN is unequal to every number, so a plain equality check would let it through; it must
    // still be refused, as SameDistance.
    const Case cases[] = {
        {"both distances in one column",
         {{{10, 0}, {10, 50}}},
         {{{300, 0}, {100, 1000}}},
         CalibrationFault::SameColumn,
         0},
        {"one distance twice", {{{10, 20}, {400, 20}}}, {{{300, 0}, {100, 1000}}}, CalibrationFault::SameDistance, 0},
        {"both altitudes in one row", {{{10, 0}, {400, 50}}}, {{{300, 0}, {300, 1000}}}, CalibrationFault::SameRow, 0},
        {"one altitude twice", {{{10, 0}, {400, 50}}}, {{{300, 500}, {100, 500}}}, CalibrationFault::SameAltitude, 0},
        {"a distance right of the picture",
         {{{10, 0}, {801, 50}}},
         {{{300, 0}, {100, 1000}}},
         CalibrationFault::OutsidePicture,
         1},
        {"an altitude above the picture",
         {{{10, 0}, {400, 50}}},
         {{{-1, 0}, {100, 1000}}},
         CalibrationFault::OutsidePicture,
         2},
        {"a distance that is no number",
         {{{10, 0}, {400, NAN}}},
         {{{300, 0}, {100, 1000}}},
         CalibrationFault::SameDistance,
         0},
        {"a picture a world wide", {{{10, 0}, {400, 1e9}}}, {{{300, 0}, {100, 1000}}}, CalibrationFault::TooFar, 0},
    };
    for (const Case& c : cases) {
        const Calibration got = CalibrateOverlay(c.x, c.y, 800, 400);
        EXPECT_EQ(got.fault, c.fault) << c.name;
        EXPECT_EQ(got.reference, c.reference) << c.name;
    }
}

} // namespace
} // namespace qex::analysis
