// The redraw over the kept profile layer draws what a redraw from nothing draws, after every
// kind of change, and tells the window which pixels changed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "profile_fixtures.h"
#include "view/chart_view.h"

namespace qex::view {
namespace {

// What the caller hands over with each redraw. The cursor, the marked range, the zoom and the
// overlay are kept by the ChartView instead, so a replay needs a new Scene and a new view
// together.
struct Scene {
    Profile profile = test::LongProfile();
    MessageTable messages = test::GermanMessages();
    bool checkpoints = true;
    QSize size{1063, 400};
};

void Draw(ChartView& view, const Scene& scene) {
    view.DrawProfile(scene.profile, scene.messages, scene.checkpoints, true);
}

// The cumulative table is derived from the sections and the start altitude. A test that writes to
// those directly must call this before drawing, or the distances and altitudes in the table stay
// those of the old profile.
void Rebuild(Profile& profile) {
    BuildCumulativeTable(profile.Cumulative, profile.SectionTable, profile.StartAltitude);
}

// A step of the history. It is applied once to the long-lived view and again in each later replay,
// so it must act through its two arguments alone and give the same result each time.
struct Change {
    const char* name;
    std::function<void(ChartView&, Scene&)> apply; // followed by a redraw
};

// The first pixel where two charts differ, for the failure's message.
std::string FirstDifference(const QImage& a, const QImage& b) {
    // Compared first, since the loops below read both pictures at the first one's coordinates. The
    // search goes row by row, so it reports the topmost difference, and the leftmost within that
    // row.
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return "at (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return "none";
}

// One view lives through the whole list and may reuse what it kept. After each step a second chart
// repeats the history up to there, is forced to draw anew, and must match pixel for pixel. The
// work grows with the square of the list's length.
TEST(ProfileLayer, EveryChangeDrawsAsARedrawFromNothing) {
    // Declared before the charts so that the directory, removed by its destructor, outlasts them
    // and the picture can be loaded at any step.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath("under.png");
    QImage under(300, 150, QImage::Format_RGB32);
    under.fill(qRgb(200, 220, 255));
    ASSERT_TRUE(under.save(picture));

    // The inner lambda takes x by value because it is called long after cursorAt has returned.
    const auto cursorAt = [](int x) { return [x](ChartView& v, Scene&) { v.SetCursorX(x); }; };
    // Wraps an edit of the profile so that the cumulative table is rebuilt after it; a step that
    // changes slopes or the start altitude should go through here.
    const auto profileChange = [](auto change) {
        return [change](ChartView&, Scene& s) {
            change(s.profile);
            Rebuild(s.profile);
        };
    };
    // The order matters, as each step starts from the state left by those before it. The cursor
    // through a label needs the slope colours switched on earlier, and the zoom steps follow the
    // fit to the stage. The start altitude of 1e30 cannot be turned into a pixel; the steps after
    // it check that a redraw during the fault and the one that mends it leave nothing stale
    // behind.
    const std::vector<Change> changes = {
        {"first redraw", [](ChartView&, Scene&) {}},
        {"cursor moved", cursorAt(300)},
        {"cursor one column on", cursorAt(301)},
        {"the same again", [](ChartView&, Scene&) {}},
        {"cursor left of the chart", cursorAt(-5)},
        {"cursor right of the chart", cursorAt(5000)},
        {"cursor back", cursorAt(420)},
        {"a section's slope", profileChange([](Profile& p) { p.SectionTable[500].Slope = 12; })},
        {"start altitude", profileChange([](Profile& p) { p.StartAltitude = 640; })},
        {"a checkpoint moved", profileChange([](Profile& p) { p.CheckpointSection[3] = 35; })},
        {"a route stretch", [](ChartView&, Scene& s) { s.profile.CheckpointRouteLength[10] = 7; }},
        {"checkpoints hidden", [](ChartView&, Scene& s) { s.checkpoints = false; }},
        {"checkpoints shown", [](ChartView&, Scene& s) { s.checkpoints = true; }},
        {"range marked", [](ChartView& v, Scene&) { v.MarkRange(200, 400); }},
        {"range grown", [](ChartView& v, Scene&) { v.MarkRange(200, 700); }},
        {"range backwards", [](ChartView& v, Scene&) { v.MarkRange(900, 100); }},
        {"range cleared", [](ChartView& v, Scene&) { v.ClearRange(); }},
        {"slope colours on", [](ChartView& v, Scene&) { v.SetSlopeColours(true); }},
        {"cursor over the labels", cursorAt(150)},
        {"cursor on", cursorAt(151)},
        {"range over the labels", [](ChartView& v, Scene&) { v.MarkRange(60, 1000); }},
        {"range narrowed", [](ChartView& v, Scene&) { v.MarkRange(300, 320); }},
        {"a climb to the top", profileChange([](Profile& p) {
             for (std::size_t i = 0; i < 25; ++i) p.SectionTable[i].Slope = 30;
         })},
        {"cursor through a label", [](ChartView& v, Scene&) { v.SetCursorX(v.Labels().areas.back().center().x()); }},
        {"title", [](ChartView& v, Scene&) { v.SetTitle(QStringLiteral("Etappe 7: Berg und Tal")); }},
        {"a climb steeper", profileChange([](Profile& p) { p.SectionTable[30].Slope = 15; })},
        {"range cleared again", [](ChartView& v, Scene&) { v.ClearRange(); }},
        {"language", [](ChartView&, Scene& s) { s.messages[MsgCursorDistance] = "Cursor distance:"; }},
        {"smaller chart",
         [](ChartView& v, Scene& s) {
             // The new size is recorded in the scene as well, because the replay resizes to
             // scene.size at its end. Otherwise a chart of 1063 x 400 would be compared with one
             // of 900 x 350.
             s.size = {900, 350};
             v.Resize(s.profile, s.messages, 900, 350, s.checkpoints);
         }},
        {"overlay picture",
         [picture](ChartView& v, Scene&) {
             // The settings are written through the reference that Overlay returns, and the
             // background is then drawn again before the profile goes over it. The later overlay
             // steps keep the same order.
             v.Overlay() = OverlaySettings{true, picture};
             v.DrawChartBackground();
         }},
        {"overlay moved",
         [](ChartView& v, Scene&) {
             v.Overlay().yOffset = QStringLiteral("40");
             v.DrawChartBackground();
         }},
        {"fit to stage", [](ChartView& v, Scene&) { v.SetFitToStage(true); }},
        {"zoomed in", [](ChartView& v, Scene&) { v.ZoomDistance(500, 2); }},
        {"altitudes zoomed", [](ChartView& v, Scene&) { v.ZoomAltitude(200, 1.5); }},
        {"panned", [](ChartView& v, Scene&) { v.Pan(30, -10); }},
        {"cursor in the zoom", cursorAt(610)},
        {"back to the fit", [](ChartView& v, Scene&) { v.ReturnToFit(); }},
        {"slope colours off", [](ChartView& v, Scene&) { v.SetSlopeColours(false); }},
        {"designed scale", [](ChartView& v, Scene&) { v.SetFitToStage(false); }},
        {"a fault in the polygon", profileChange([](Profile& p) { p.StartAltitude = 1e30L; })},
        {"cursor over the fault", cursorAt(200)},
        {"fault mended", profileChange([](Profile& p) { p.StartAltitude = 500; })},
        {"overlay off",
         [](ChartView& v, Scene&) {
             v.Overlay().enabled = false;
             v.DrawChartBackground();
         }},
    };

    ChartView view;
    view.SetViewReady();
    Scene scene;
    // The replay below repeats these calls with the same values and in the same order, so that the
    // two charts differ in nothing but how they were redrawn.
    view.SetCursorX(500);
    view.Resize(scene.profile, scene.messages, scene.size.width(), scene.size.height(), scene.checkpoints);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].apply(view, scene);
        Draw(view, scene);

        // The same history on a chart of its own, then drawn from nothing: resized away and back.
        ChartView fresh;
        fresh.SetViewReady();
        Scene replay;
        fresh.SetCursorX(500);
        fresh.Resize(replay.profile, replay.messages, replay.size.width(), replay.size.height(), replay.checkpoints);
        for (std::size_t k = 0; k <= i; ++k) {
            changes[k].apply(fresh, replay);
            Draw(fresh, replay);
        }
        // One column more is enough to make it another size; the second call brings back the size
        // to be compared.
        fresh.Resize(replay.profile, replay.messages, replay.size.width() + 1, replay.size.height(),
                     replay.checkpoints);
        fresh.Resize(replay.profile, replay.messages, replay.size.width(), replay.size.height(), replay.checkpoints);
        Draw(fresh, replay);
        // The message is built only if the check fails, so the slow search for the first differing
        // pixel costs nothing in a passing run.
        EXPECT_TRUE(view.Image1() == fresh.Image1())
            << "after " << changes[i].name << ": " << FirstDifference(view.Image1(), fresh.Image1());
    }
}

TEST(ProfileLayer, ChangedAreaIsWhatTheRedrawTouched) {
    ChartView view;
    view.SetViewReady();
    Scene scene;
    view.SetCursorX(300);
    view.Resize(scene.profile, scene.messages, 1063, 400, true);
    EXPECT_EQ(view.ChangedArea(), QRect(0, 0, 1063, 400)) << "a resize";
    Draw(view, scene);
    // Resize has already drawn the profile, so a redraw with nothing altered reports an empty
    // area.
    EXPECT_TRUE(view.ChangedArea().isEmpty()) << "the same chart again";
    view.SetCursorX(310);
    Draw(view, scene);
    // Both cursor columns count, the old one to be restored and the new one to be drawn: 310 - 300
    // + 1 = 11 columns.
    EXPECT_EQ(view.ChangedArea(), QRect(300, 0, 11, 400)) << "from the old cursor to the new";
    view.MarkRange(100, 200);
    Draw(view, scene);
    // The area is one rectangle around both, columns 100 to 310, so 211 wide, although the band
    // ends at 200 and the cursor has not moved.
    EXPECT_EQ(view.ChangedArea(), QRect(100, 0, 211, 400)) << "the band and the cursor";
    scene.profile.StartAltitude = 520;
    Rebuild(scene.profile);
    Draw(view, scene);
    EXPECT_EQ(view.ChangedArea(), QRect(0, 0, 1063, 400)) << "a new profile";
}

// The climbs' labels and the legend stand over the cursor and the band, as over the profile.
TEST(ProfileLayer, LabelsStayWholeUnderTheCursorAndTheBand) {
    ChartView view;
    view.SetViewReady();
    view.SetSlopeColours(true);
    Scene scene;
    view.SetCursorX(0);
    view.Resize(scene.profile, scene.messages, 1063, 400, false);
    const QImage plain = view.Image1();
    // With an empty list the loop below would pass without checking a single label.
    ASSERT_GT(view.Labels().areas.size(), 2u);
    for (const QRect& area : view.Labels().areas) {
        view.SetCursorX(area.center().x());
        // The band reaches 3 px past the label on both sides and the cursor runs through its
        // middle, so either would show inside the area if it were drawn on top.
        view.MarkRange(area.left() - 3, area.right() + 3);
        Draw(view, scene);
        // Leaves out the outermost columns and the rows from 379 down. Column 0 holds the cursor
        // in the plain picture, so it could differ for a reason that has nothing to do with the
        // labels.
        const QRect inside = area.intersected(QRect(1, 0, 1061, 379));
        EXPECT_TRUE(view.Image1().copy(inside) == plain.copy(inside)) << "label at " << area.x() << "," << area.y();
    }
}

} // namespace
} // namespace qex::view
