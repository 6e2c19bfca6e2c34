// The route map page: the route read from the text, the chart's cursor on it and back, the flip
// kept in the settings, and the checkpoints aligned to the markers as one undo step.
#include <QSignalSpy>

#include "app/map_page.h"
#include "view/map_widget.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

using RouteMapTest = WindowTest;

// Ten 10 km sections with checkpoint tags in front of the second and third, and a straight route
// from (0, 0) to (100, 0) with markers behind x = 30 and x = 70.
std::string AlignStage() {
    std::string s = "<stage>\r\n  <profile>\r\n    <start altitude=\"100\" />\r\n";
    for (int i = 0; i < 10; ++i) {
        if (i == 1 || i == 2) s += "    <checkpoint />\r\n";
        s += "    <section length=\"10\" slope=\"1\" />\r\n";
    }
    s += "  </profile>\r\n  <top>\r\n";
    for (int i = 0; i <= 10; ++i) {
        s += "    <p x=\"" + std::to_string(i * 10) + "\" y=\"0\" />\r\n";
        if (i == 3 || i == 7) s += "    <checkpoint />\r\n";
    }
    return s + "  </top>\r\n</stage>\r\n";
}

// Section indices that a checkpoint tag stands in front of.
std::vector<int> TagPlaces(const std::string& document) {
    std::vector<int> places;
    int section = 0;
    for (std::size_t at = 0; (at = document.find('<', at)) != std::string::npos && at < document.find("</profile>");
         ++at) {
        if (document.compare(at, 8, "<section") == 0) ++section;
        if (document.compare(at, 11, "<checkpoint") == 0) places.push_back(section);
    }
    return places;
}

void Type(DocumentPane& pane, const std::string& before, const char* keys) {
    const std::size_t at = pane.Document().find(before);
    ASSERT_NE(at, std::string::npos) << before;
    pane.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, at);
    QTest::keyClicks(&pane, keys);
}

TEST_F(RouteMapTest, ShowsTheRouteAndTheChartsCursorOnIt) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    const view::MapView& map = Get<view::MapWidget>("routeMap")->View();
    EXPECT_TRUE(map.Route().points.empty()) << "a hidden map reads no route";
    Get<QTabWidget>("pages")->setCurrentWidget(Get("mapPage"));
    ASSERT_TRUE(map.Route().Drawable());
    EXPECT_EQ(map.Route().points.size(), 2u);
    EXPECT_FALSE(map.CursorPoint()) << "no cursor before the chart has one";

    // the cursor at 15 of 30 km stands halfway along the route
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(50 + 45, 200));
    ASSERT_TRUE(map.CursorPoint());
    EXPECT_NEAR(map.CursorPoint()->x, 105.25, 1e-9);
    EXPECT_NEAR(map.CursorPoint()->y, 195, 1e-9);

    // typing in the profile keeps the route; typing in the block reads it again
    Type(*window->Pane(), "10\" slope", "2");
    EXPECT_EQ(map.Route().points[1].x, 110.5);
    Type(*window->Pane(), "100\" y=", "1");
    EXPECT_EQ(map.Route().points[0].x, 1100);
    Type(*window->Pane(), "<top>", "<top><p x=\"q\" />");
    EXPECT_FALSE(map.Route().Drawable());

    // edits while the map is hidden are read when it shows again
    Get<QTabWidget>("pages")->setCurrentWidget(Get("generalPage"));
    window->Pane()->ReplaceDocument(kStage);
    EXPECT_FALSE(map.Route().Drawable());
    Get<QTabWidget>("pages")->setCurrentWidget(Get("mapPage"));
    EXPECT_TRUE(map.Route().Drawable());
}

TEST_F(RouteMapTest, TheLeftButtonOnTheMapMovesTheChartsCursorAndTheCaret) {
    WriteAll(Path("stage.xml"), kStage);
    StartAtDesignSize({Path("stage.xml")});
    Get<QTabWidget>("pages")->setCurrentWidget(Get("mapPage"));
    auto* map = Get<view::MapWidget>("routeMap");
    SettleLayouts();
    // halfway along the route is halfway along the profile, 15 km: column 50 + 45
    const analysis::PixelPoint at = map->View().Viewport().ToPixel({105.25, 195});
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, QPoint(int(std::lround(at.x)), int(std::lround(at.y))));
    EXPECT_EQ(window->Chart().CursorX(), 95);
    int line = 0, index = 0;
    window->Pane()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 4) << "the caret at the line of the section under the cursor";
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: 15");
}

TEST_F(RouteMapTest, AlignsTheCheckpointsAsOneUndoStep) {
    WriteAll(Path("stage.xml"), AlignStage());
    StartAtDesignSize({Path("stage.xml")});
    ASSERT_EQ(TagPlaces(Document()), (std::vector<int>{1, 2}));
    Get<QPushButton>("alignButton")->click();
    EXPECT_EQ(TagPlaces(Document()), (std::vector<int>{3, 7}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->IsModified());
    window->Pane()->Undo();
    EXPECT_EQ(Document(), AlignStage());

    // a marker more than tags: said in the status bar, or a tag added where it falls
    std::string three = AlignStage();
    three.insert(three.find("<p x=\"60\""), "<checkpoint />\r\n    ");
    window->Pane()->ReplaceDocument(three);
    Get<QPushButton>("alignButton")->click();
    EXPECT_EQ(TagPlaces(Document()), (std::vector<int>{3, 5}));
    EXPECT_EQ(Text(Get<QLabel>("statusText")),
              "Checkpoint tags in the profile: 2, checkpoints on the route: 3; 1 checkpoints without a tag");
    window->Pane()->Undo();
    Get<QCheckBox>("addMissingBox")->setChecked(true);
    Get<QPushButton>("alignButton")->click();
    EXPECT_EQ(TagPlaces(Document()), (std::vector<int>{3, 5, 7}));

    // a route without markers changes nothing and says why
    window->Pane()->ReplaceDocument(kStage);
    Get<QPushButton>("alignButton")->click();
    EXPECT_EQ(Document(), kStage);
    EXPECT_EQ(messages, (std::vector<std::string>{"The route has no checkpoints"}));
}

TEST_F(RouteMapTest, TheFlipIsKeptInTheSettings) {
    Start();
    Get<QCheckBox>("flipMapBox")->setChecked(true);
    EXPECT_TRUE(Get<view::MapWidget>("routeMap")->View().FlipY());
    window->close();
    window.reset();
    EXPECT_NE(ReadAll(SettingsPath()).find("MapFlipY=1"), std::string::npos);
    Start();
    EXPECT_TRUE(Get<QCheckBox>("flipMapBox")->isChecked());
    EXPECT_TRUE(Get<view::MapWidget>("routeMap")->View().FlipY());
}

} // namespace
} // namespace qex::testing
