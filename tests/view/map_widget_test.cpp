// The map widget driven by real mouse events, headless: pick, zoom, pan and fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "view/map_widget.h"

namespace qex::view {
namespace {

using analysis::MapPoint;

// An L of 150 map units: 100 along x, then 50 up y; a 224 x 124 map fits it at 2 px a unit with
// (0, 0) at pixel (12, 112).
analysis::RouteMap LRoute() {
    // The fit leaves 12 pixels on each side: 100 * 2 + 24 = 224 across and 50 * 2 + 24 = 124 down.
    // Map y grows upwards, so y = 0 lies at row 124 - 12 = 112.
    return analysis::ReadRouteMap("<top><p x=\"0\" y=\"0\" /><p x=\"30\" y=\"0\" /><checkpoint />"
                                  "<p x=\"100\" y=\"0\" /><p x=\"100\" y=\"50\" /></top>");
}

// The size is set before the route, so that the fit works with 224 x 124. The 100 km give the
// scale by which a place on the route becomes a distance.
struct Map {
    Map() {
        widget.resize(224, 124);
        widget.show();
        widget.SetRoute(LRoute(), {});
        widget.SetCursorDistance(0, 100); // a profile of 100 km
    }
    MapWidget widget;
};

// Qt counts wheel turns in eighths of a degree, so a usual notch of 15 degrees is 120. sendEvent()
// delivers at once, and the event may live on the stack.
void Wheel(QWidget& w, QPointF at, int notches) {
    QWheelEvent event(at, w.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

TEST(MapWidget, LeftButtonPicksTheDistanceOfTheRoutePlace) {
    Map map;
    QSignalSpy picked(&map.widget, &MapWidget::distancePicked);
    // 30 of the route's 150 units are 20 % of 100 km.
    QTest::mousePress(&map.widget, Qt::LeftButton, Qt::NoModifier, QPoint(72, 112)); // (30, 0): 20 km
    // QTest's move carries no buttons: a drag step is sent as the window system sends it
    QMouseEvent drag(QEvent::MouseMove, QPointF(220, 62), map.widget.mapToGlobal(QPointF(220, 62)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&map.widget, &drag); // nearest (100, 25)
    QTest::mouseRelease(&map.widget, Qt::LeftButton, Qt::NoModifier, QPoint(220, 62));
    // One signal for the press and one for the drag step; the release adds none.
    ASSERT_EQ(picked.size(), 2);
    EXPECT_NEAR(picked[0][0].toDouble(), 20, 1e-9);
    EXPECT_NEAR(picked[1][0].toDouble(), 125.0 / 150 * 100, 1e-9);
    // the cursor follows the chart
    map.widget.SetCursorDistance(50, 100);
    // Half the distance is 75 of 150 units, still on the first leg. The ASSERT protects the
    // dereferences below.
    ASSERT_TRUE(map.widget.View().CursorPoint());
    EXPECT_NEAR(map.widget.View().CursorPoint()->x, 75, 1e-9);
    EXPECT_NEAR(map.widget.View().CursorPoint()->y, 0, 1e-9);
}

TEST(MapWidget, WheelZoomsAboutThePointerMiddleDragPansDoubleClickFits) {
    Map map;
    const analysis::MapViewport fitted = map.widget.View().Viewport();
    EXPECT_DOUBLE_EQ(fitted.scale, 2);
    Wheel(map.widget, QPointF(72, 112), 2);
    const analysis::MapViewport zoomed = map.widget.View().Viewport();
    EXPECT_DOUBLE_EQ(zoomed.scale, 2 * 1.25 * 1.25);
    // The map point under the pointer keeps its pixel while the scale grows.
    EXPECT_NEAR(zoomed.ToPixel({30, 0}).x, 72, 1e-9);
    EXPECT_NEAR(zoomed.ToPixel({30, 0}).y, 112, 1e-9);

    QTest::mousePress(&map.widget, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent drag(QEvent::MouseMove, QPointF(110, 90), map.widget.mapToGlobal(QPointF(110, 90)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&map.widget, &drag);
    QTest::mouseRelease(&map.widget, Qt::MiddleButton, Qt::NoModifier, QPoint(110, 90));
    // The drag of (+10, -10) moves the same point from (72, 112) to (82, 102).
    EXPECT_NEAR(map.widget.View().Viewport().ToPixel({30, 0}).x, 82, 1e-9);
    EXPECT_NEAR(map.widget.View().Viewport().ToPixel({30, 0}).y, 102, 1e-9);

    // a new route keeps a zoomed view
    map.widget.SetRoute(LRoute(), {});
    EXPECT_DOUBLE_EQ(map.widget.View().Viewport().scale, zoomed.scale);
    // A double click drops the zoom and returns to the fitted scale and margin.
    QTest::mouseDClick(&map.widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(map.widget.View().Viewport().scale, 2);
    EXPECT_NEAR(map.widget.View().Viewport().ToPixel({0, 0}).x, 12, 1e-9);
}

TEST(MapWidget, ARouteThatCannotBeDrawnPicksNothingAndIgnoresZoom) {
    Map map;
    // A single point has no length, so neither a scale nor a distance can be derived from it.
    map.widget.SetRoute(analysis::ReadRouteMap("<top><p x=\"1\" y=\"1\" /></top>"), QStringLiteral("words"));
    QSignalSpy picked(&map.widget, &MapWidget::distancePicked);
    QTest::mouseClick(&map.widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    Wheel(map.widget, QPointF(50, 50), 1);
    EXPECT_EQ(picked.size(), 0);
    EXPECT_FALSE(map.widget.View().CursorPoint());
    const QImage shown = map.widget.grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white));
}

} // namespace
} // namespace qex::view

int main(int argc, char** argv) {
    // The platform is read when QApplication is constructed, so it has to be set before; a value
    // already given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
