#include <gtest/gtest.h>

#include <cmath>

#include "analysis/map_geometry.h"
#include "model/messages.h"

namespace qex::analysis {
namespace {

// The route of the stretch example: (0, 0), (3, 4), a marker, (3, 5), (6, 9): stretches 5 and 6.
const char* const kExample = "<top><p x=\"0\" y=\"0\" /><p x=\"3\" y=\"4\" /><checkpoint />"
                             "<p x=\"3\" y=\"5\" /><p x=\"6\" y=\"9\" /></top>";

TEST(RouteMap, ReadsPointsMarkersAndBuildings) {
    const RouteMap route =
        ReadRouteMap(std::string(kExample) + "<isolated_buildings><b x=\"1,5\" y=\"2\" /><b x=\"?\" y=\"1\" />"
                                             "<b x=\"-4\" y=\"8\" /></isolated_buildings>");
    ASSERT_TRUE(route.Drawable());
    ASSERT_EQ(route.points.size(), 4u);
    EXPECT_EQ(route.points[3].x, 6);
    EXPECT_EQ(route.points[3].y, 9);
    EXPECT_EQ(route.along, (std::vector<double>{0, 5, 6, 11}));
    EXPECT_EQ(route.markers, (std::vector<std::size_t>{2}));
    EXPECT_EQ(route.MarkerAlong(0), 5);
    // a building whose value does not convert is left out
    ASSERT_EQ(route.buildings.size(), 2u);
    EXPECT_EQ(route.buildings[0].x, 1.5);
    EXPECT_EQ(route.buildings[1].y, 8);
}

TEST(RouteMap, SaysWhyARouteCannotBeDrawn) {
    MessageTable messages;
    messages.FillDefaults();
    struct Case {
        const char* document;
        RouteFault fault;
        const char* words;
    };
    const Case cases[] = {
        {"<profile></profile>", RouteFault::NoTopBlock, "Das Dokument enthält keinen Block <top>"},
        {"<top><p x=\"1\" y=\"2\" />", RouteFault::NoTopBlock, "Das Dokument enthält keinen Block <top>"},
        {"<top></top>", RouteFault::TooFewPoints, "Die Strecke im Block <top> hat weniger als zwei Punkte"},
        {"<top><checkpoint /><p x=\"1\" y=\"2\" /></top>", RouteFault::TooFewPoints,
         "Die Strecke im Block <top> hat weniger als zwei Punkte"},
        {"<top><p x=\"1\" y=\"2\" /><p x=\"1.0\" y=\"2,0\" /></top>", RouteFault::AllPointsEqual,
         "Alle Punkte der Strecke liegen an derselben Stelle"},
        {"<top>\r\n<p x=\"1\" y=\"2\" />\r\n<p x=\"1\" y=\"nan\" /></top>", RouteFault::NotANumber,
         "Strecke nur bis Zeile 3 gelesen: 'nan' ist keine Zahl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const RouteMap route = ReadRouteMap(c.document);
        EXPECT_EQ(route.fault, c.fault);
        EXPECT_EQ(RouteFaultMessage(route, messages), c.words);
    }
}

TEST(MapGeometry, FitKeepsOneScaleAndTurnsYUpward) {
    const MapBounds bounds{0, 0, 200, 50};
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        const MapViewport v = FitMap(bounds, 420, 300, flip, 10);
        EXPECT_DOUBLE_EQ(v.scale, 2.0); // the width decides: 400 px for 200 units
        const PixelPoint low = v.ToPixel({0, 0}), high = v.ToPixel({200, 50});
        EXPECT_DOUBLE_EQ(low.x, 10);
        EXPECT_DOUBLE_EQ(high.x, 410);
        // y upward: the larger y stands higher on the picture; flipped, lower
        EXPECT_DOUBLE_EQ(flip ? low.y : high.y, 100);
        EXPECT_DOUBLE_EQ(flip ? high.y : low.y, 200);
        const MapPoint back = v.ToMap(v.ToPixel({37, 11}));
        EXPECT_NEAR(back.x, 37, 1e-12);
        EXPECT_NEAR(back.y, 11, 1e-12);
    }
    // a route along one axis: the other axis does not decide
    EXPECT_DOUBLE_EQ(FitMap({5, 0, 5, 100}, 300, 220, false, 10).scale, 2.0);
}

TEST(MapGeometry, ZoomKeepsThePointUnderThePointerAndPanFollowsTheDrag) {
    for (bool flip : {false, true}) {
        const MapViewport v = FitMap({0, 0, 100, 100}, 200, 200, flip, 0);
        const PixelPoint at{30, 150};
        const MapPoint under = v.ToMap(at);
        const MapViewport z = ZoomAt(v, at, 1.25);
        EXPECT_DOUBLE_EQ(z.scale, v.scale * 1.25);
        EXPECT_NEAR(z.ToPixel(under).x, at.x, 1e-9);
        EXPECT_NEAR(z.ToPixel(under).y, at.y, 1e-9);
        const MapViewport p = PanBy(z, 7, -3);
        EXPECT_NEAR(p.ToPixel(under).x, at.x + 7, 1e-9);
        EXPECT_NEAR(p.ToPixel(under).y, at.y - 3, 1e-9);
    }
}

TEST(MapGeometry, CursorAndRouteShareTheRouteLinesFraction) {
    const RouteMap route = ReadRouteMap(kExample);
    ASSERT_TRUE(route.Drawable());
    const double total = 180; // km of the profile
    // the marker falls at 5/11 of the route, where the chart's first route line stands
    const double markerKm = DistanceOfAlong(route.Length(), route.MarkerAlong(0), total);
    EXPECT_DOUBLE_EQ(markerKm, 180.0 * 5 / 11);
    struct Case {
        double km;
        MapPoint want;
    };
    const Case cases[] = {
        {markerKm, {3, 4}},           {0, {0, 0}}, {-10, {0, 0}}, {180, {6, 9}}, {500, {6, 9}},
        {180.0 * 2.5 / 11, {1.5, 2}}, // half way along the first step
        {180.0 * 5.5 / 11, {3, 4.5}}, // inside the step that crosses the marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.km);
        const MapPoint p = PointAlong(route, AlongOfDistance(route.Length(), c.km, total));
        EXPECT_NEAR(p.x, c.want.x, 1e-12);
        EXPECT_NEAR(p.y, c.want.y, 1e-12);
        // the inverse: the map point leads back to the distance (clamped to the profile)
        const double back = DistanceOfAlong(route.Length(), NearestAlong(route, p), total);
        EXPECT_NEAR(back, std::clamp(c.km, 0.0, total), 1e-9);
    }
    // a point off the route reads the nearest place on it
    EXPECT_DOUBLE_EQ(NearestAlong(route, {2, 4.5}), 5.5);
    EXPECT_EQ(AlongOfDistance(route.Length(), 10, 0), 0); // a profile without length
}

} // namespace
} // namespace qex::analysis
