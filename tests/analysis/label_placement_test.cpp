/*
 * Places labels and a legend on a small chart built from hand-written outlines and checks the
 * outcome against rules and exact boxes. A Scene goes through Place, which turns the outline into
 * one top row per column, turns each summit into a request and keeps those inputs next to the
 * layout. Broken then re-checks the layout from these inputs alone, and Described prints it when a
 * check fails. Rows grow downward, so a smaller y stands higher, and a box's right and bottom lie
 * just outside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/label_placement.h"

namespace qex::analysis {
namespace {

// A 600 x 300 chart whose plot runs from x = 50 down to the axis band at row 280; labels as the
// chart font sets them, the legend as large as the chart's.
constexpr PixelBox kChart{0, 0, 600, 300};
constexpr PixelBox kPlot{50, 0, 600, 280};
constexpr PixelSize kLegend{100, 110};
// Indexed by LabelForm, the full form first. The three widths differ, so Broken can tell from a
// box's width whether it has the size of the form it claims.
constexpr std::array<PixelSize, kLabelForms> kForms{{{120, 15}, {70, 15}, {20, 15}}};

struct Summit {
    int x, y, priority = 0;
};

struct Scene {
    std::vector<OutlinePoint> outline;
    std::vector<Summit> summits;
    std::vector<PixelBox> keepClear = {};
};

// The inputs stay beside the layout because Broken needs them: labels[i] answers requests[i], and
// tops has one entry per chart column.
struct Placed {
    std::vector<int> tops;
    std::vector<LabelRequest> requests;
    std::vector<PixelBox> keepClear;
    LabelLayout layout;
};

Placed Place(const Scene& scene) {
    Placed p;
    // One entry for each of the 600 chart columns, indexed by chart x and not by plot x. Columns
    // the outline doesn't reach hold the plot's bottom, 280.
    p.tops = OutlineColumnTops(scene.outline, kChart.right, kPlot.bottom);
    for (const Summit& s : scene.summits) p.requests.push_back({s.x, s.y, kForms, s.priority});
    p.keepClear = scene.keepClear;
    p.layout = PlaceLabels({kChart, kPlot, p.tops, p.keepClear}, kLegend, p.requests);
    return p;
}

// True for a pixel inside the box or in the one-pixel ring around it. As right and bottom are
// already outside, the ring needs a -1 at the left and top only.
bool Touches(const PixelBox& box, int x, int y) {
    return x >= box.left - 1 && x <= box.right && y >= box.top - 1 && y <= box.bottom;
}

// Every rule a layout keeps, each broken one named.
std::string Broken(const Placed& p) {
    std::ostringstream out;
    // The legend is checked against the kept-clear boxes but not against the profile, because a
    // profile that fills the whole top still gets a legend, standing over it.
    for (const PixelBox& k : p.keepClear)
        if (p.layout.legend.Intersects(k)) out << "the legend covers what it must keep clear of\n";
    // Starts with the legend and the kept-clear boxes and grows by each label checked, so each
    // pair of labels is compared once.
    std::vector<PixelBox> taken{p.layout.legend};
    taken.insert(taken.end(), p.keepClear.begin(), p.keepClear.end());
    for (std::size_t i = 0; i < p.layout.labels.size(); ++i) {
        const PlacedLabel& l = p.layout.labels[i];
        // A label left out breaks no rule here, so a layout that drops them all could still pass.
        // Tests that need labels must check the forms as well.
        if (!l.form) continue;
        const PixelBox& b = l.box;
        const LabelRequest& r = p.requests[i];
        if (b.Width() != r.forms[static_cast<std::size_t>(*l.form)].width) out << i << ": not its form's size\n";
        if (b.left < kPlot.left || b.top < kChart.top + 1 || b.right > kChart.right - 1 || b.bottom > kPlot.bottom)
            out << i << ": beyond the chart's edge\n";
        // The bottom row is exclusive, so a label may rest on the profile: bottom 146 over a
        // column top of 146 passes, 147 is cut.
        for (int x = b.left; x < b.right; ++x)
            if (b.bottom > p.tops[static_cast<std::size_t>(x)])
                out << i << ": cut by the profile at column " << x << "\n";
        for (const PixelBox& t : taken)
            if (b.Intersects(t)) out << i << ": overlaps another label or the legend\n";
        taken.push_back(b);
        if (l.leader) {
            const LeaderLine& d = *l.leader;
            // The leader starts in the summit's own column, above its row, and must not run back
            // down.
            if (d.x != r.summitX || d.fromY >= r.summitY || d.toY > d.fromY)
                out << i << ": leader not from its summit up\n";
            if (!Touches(b, d.toX, d.toY)) out << i << ": leader does not reach the label\n";
        } else if (b.left - 3 > r.summitX || b.right + 3 <= r.summitX || b.bottom > r.summitY - 4 ||
                   b.bottom < r.summitY - 12) {
            // Without a leader the box, widened by 3 px on each side, must span the summit's
            // column, and its bottom must lie 4 to 12 rows above the summit. For a summit at row
            // 150 that is 138 to 146.
            out << i << ": neither over its summit nor led to it\n";
        }
    }
    return out.str();
}

// The layout as a failure prints it.
std::string Described(const LabelLayout& layout) {
    std::ostringstream out;
    const auto box = [&](const PixelBox& b) {
        out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
    };
    out << "legend ";
    box(layout.legend);
    for (const PlacedLabel& l : layout.labels) {
        out << "\n  ";
        if (!l.form) {
            out << "left out";
            continue;
        }
        out << "form " << static_cast<int>(*l.form) << " ";
        box(l.box);
        if (l.leader)
            out << " leader " << l.leader->x << "," << l.leader->fromY << " up to " << l.leader->toY << " to "
                << l.leader->toX;
    }
    return out.str();
}

// A peak at (x, y) falling 2 px per px to the plot's bottom, and flat ground elsewhere.
std::vector<OutlinePoint> Peaks(std::initializer_list<Summit> peaks) {
    // A summit at row 150 has its feet (270 - 150) / 2 = 60 px to either side. Feet of close peaks
    // overlap, so the line may run backwards along row 270; that does no harm, as each column
    // keeps its highest row.
    std::vector<OutlinePoint> line{{50, 270}};
    for (const Summit& s : peaks) {
        const double foot = (270.0 - s.y) / 2;
        line.push_back({s.x - foot, 270});
        line.push_back({double(s.x), double(s.y)});
        line.push_back({s.x + foot, 270});
    }
    line.push_back({600, 270});
    return line;
}

TEST(OutlineColumnTops, TakesTheHighestRowOfEachColumnsHalfPixelEitherSide) {
    // up 10 rows over 5 columns, a vertical step, then backwards past the start
    const std::vector<OutlinePoint> outline{{2, 30}, {7, 20}, {7, 10}, {9, 10}, {0, 40}};
    const std::vector<int> tops = OutlineColumnTops(outline, 12, 99);
    // Column 0 reads the last line at x = 0.5, 40 - 0.5 * 30 / 9 = 38.3, so 38. Column 5 sees the
    // first line at 23 and the last at 21.7, and the higher one gives 22. Columns 10 and 11 lie
    // beyond the outline and keep the default 99.
    const std::vector<int> expected{38, 35, 29, 27, 25, 22, 18, 10, 10, 10, 99, 99};
    EXPECT_EQ(tops, expected);
    // far off the chart, and a chart without columns
    EXPECT_EQ(OutlineColumnTops(std::vector<OutlinePoint>{{-1e300, -1e300}, {1e300, 1e300}}, 3, 99).size(), 3u);
    EXPECT_TRUE(OutlineColumnTops(outline, 0, 99).empty());
}

TEST(LabelPlacement, ALoneSummitGetsItsFullLabelCentredJustAbove) {
    const Placed p = Place({Peaks({{300, 150}}), {{300, 150}}});
    ASSERT_EQ(p.layout.labels.size(), 1u);
    const PlacedLabel& l = p.layout.labels[0];
    EXPECT_EQ(l.form, LabelForm::Full);
    // 120 px centred on column 300 gives 240 to 360; the bottom is 4 rows above the summit at 150,
    // and the top is 15 rows higher.
    EXPECT_EQ(l.box, (PixelBox{240, 131, 360, 146}));
    EXPECT_FALSE(l.leader);
    EXPECT_EQ(p.layout.legend, (PixelBox{494, 6, 594, 116})); // the top right corner is free
}

// Each scene's layout keeps every rule; the columns say what it had to give up.
TEST(LabelPlacement, KeepsEveryRuleWhereRoomIsShort) {
    struct Case {
        const char* name;
        Scene scene;
        // One entry per summit in the scene's order, nullopt for a label left out. The leaders
        // list must be just as long, since one loop indexes both.
        std::vector<std::optional<LabelForm>> forms;
        std::vector<bool> leaders;
        PixelBox legend;
    };
    const PixelBox right{494, 6, 594, 116}, left{56, 6, 156, 116};
    // In the scene of three summits, the outer labels may end at column 298 and start at 309 at
    // the widest, which leaves 11 px. Even the 20 px form can't stand between them, so the middle
    // label needs a leader. Under the legend, a label without a leader would have its bottom at
    // row 126 or higher and its top at 111 or higher, inside the legend that ends at 116.
    const Case cases[] = {
        {"summits side by side: their labels part to either side",
         {Peaks({{300, 150}, {312, 150}}), {{300, 150}, {312, 150, 1}}},
         {LabelForm::Full, LabelForm::Full},
         {false, false},
         right},
        {"three summits in 6 px: those beside take the sides, the middle one shrinks and is led up",
         {Peaks({{300, 150}, {303, 150}, {306, 150}}), {{300, 150}, {303, 150, 1}, {306, 150, 2}}},
         {LabelForm::Full, LabelForm::Short, LabelForm::Full},
         {false, true, false},
         right},
        {"a summit at the right edge stays inside the chart",
         {Peaks({{597, 200}}), {{597, 200}}},
         {LabelForm::Full},
         {false},
         left},
        {"a summit under the legend: the label goes beside it",
         {[] {
              std::vector<OutlinePoint> o = Peaks({{540, 130}});
              o.front().y = 20; // the left corner taken
              return o;
          }(),
          {{540, 130}}},
         {LabelForm::Short},
         {true},
         right},
        {"a summit near the top edge is led to the side",
         {Peaks({{300, 16}}), {{300, 16}}},
         {LabelForm::Short},
         {true},
         right},
        {"a summit at the top edge has no room", {Peaks({{300, 8}}), {{300, 8}}}, {std::nullopt}, {false}, right},
        {"a profile ending high takes the legend to the left",
         {{{50, 250}, {500, 200}, {600, 5}}, {{500, 200}}},
         {LabelForm::Full},
         {false},
         left},
        {"five summits in 100 px: shorter forms and a leader",
         {Peaks({{300, 150}, {325, 140}, {350, 150}, {375, 145}, {400, 150}}),
          {{300, 150}, {325, 140, 2}, {350, 150, 1}, {375, 145}, {400, 150}}},
         {LabelForm::Full, LabelForm::Full, LabelForm::Category, LabelForm::Short, LabelForm::Full},
         {false, false, false, true, false},
         right},
    };
    for (const Case& c : cases) {
        const Placed p = Place(c.scene);
        SCOPED_TRACE(std::string(c.name) + "\n" + Described(p.layout));
        EXPECT_EQ(Broken(p), "");
        EXPECT_EQ(p.layout.legend, c.legend);
        // Stops the test on a wrong count, because the loop below indexes labels by the expected
        // forms.
        ASSERT_EQ(p.layout.labels.size(), c.forms.size()) << c.name;
        for (std::size_t i = 0; i < c.forms.size(); ++i) {
            EXPECT_EQ(p.layout.labels[i].form, c.forms[i]) << "label " << i;
            EXPECT_EQ(p.layout.labels[i].leader.has_value(), c.leaders[i]) << "label " << i;
        }
    }
}

TEST(LabelPlacement, LegendFindsTheFreestPlaceAlongTheTopElseTheTopRight) {
    // both corners taken, a valley between them
    const Placed valley = Place({{{50, 10}, {200, 10}, {300, 250}, {400, 10}, {600, 10}}, {}});
    EXPECT_EQ(valley.layout.legend.top, 6);
    // The valley falls 2.4 rows per column from row 10. At the legend's bottom, row 116, it is
    // open from about column 244 to 356, just wide enough for 100 px. Broken doesn't compare the
    // legend with the profile, hence these bounds.
    EXPECT_GE(valley.layout.legend.left, 200);
    EXPECT_LE(valley.layout.legend.right, 400);
    EXPECT_EQ(Broken(valley), "");
    // the profile over the whole top: the legend stands over it
    const Placed full = Place({{{50, 0}, {600, 0}}, {{300, 0}}});
    EXPECT_EQ(full.layout.legend, (PixelBox{494, 6, 594, 116}));
    EXPECT_FALSE(full.layout.labels[0].form);
}

TEST(LabelPlacement, ATitleIsKeptClearOf) {
    const PixelBox wide{60, 4, 560, 20}, shortTitle{60, 4, 200, 20};
    struct Case {
        const char* name;
        Scene scene;
    };
    // The checks after the loop pick the first and the last case by index, so keep their places
    // when adding one. In the second case the full label just fits: its bottom at row 36 puts its
    // top at 21, below the title that ends at 20.
    const Case cases[] = {
        {"a title over the whole top: the legend below it", {Peaks({{300, 150}}), {{300, 150}}, {wide}}},
        {"a summit just under the title", {Peaks({{300, 40}}), {{300, 40}}, {wide}}},
        {"summits under a short title", {Peaks({{120, 40}, {330, 60}}), {{120, 40}, {330, 60}}, {shortTitle}}},
        {"a high profile in the right corner sends the legend left, under the title",
         {{{50, 270}, {400, 270}, {450, 10}, {600, 10}}, {}, {shortTitle}}},
    };
    for (const Case& c : cases) {
        const Placed p = Place(c.scene);
        EXPECT_EQ(Broken(p), "") << c.name << "\n" << Described(p.layout);
        EXPECT_TRUE(std::all_of(p.layout.labels.begin(), p.layout.labels.end(),
                                [](const PlacedLabel& l) { return l.form.has_value(); }))
            << c.name << "\n"
            << Described(p.layout);
    }
    // The title ends at row 20, and the legend keeps the same 6 px below it that it otherwise
    // keeps from the chart's top.
    EXPECT_EQ(Place(cases[0].scene).layout.legend.top, 26);
    const PixelBox left = Place(cases[3].scene).layout.legend;
    EXPECT_EQ(left.left, 56);
    EXPECT_EQ(left.top, 26);
}

TEST(LabelPlacement, SummitsOffThePlotAreLeftOut) {
    // One summit beyond each side of the plot: left of column 50, at column 600, above row 0 and
    // below row 280. Column 600 counts as outside because the right edge is exclusive.
    const Placed p = Place({Peaks({}), {{20, 100}, {600, 100}, {300, -5}, {300, 290}}});
    for (const PlacedLabel& l : p.layout.labels) EXPECT_FALSE(l.form);
}

TEST(LabelPlacement, FiftyCrowdedClimbsKeepEveryRule) {
    Scene scene;
    scene.outline.push_back({50, 270});
    for (int i = 0; i < 50; ++i) {
        // 37 and 150 share no factor, so the fifty heights, from 60 to 209, all differ and
        // neighbours jump up and down.
        const int x = 60 + i * 10, y = 60 + (i * 37) % 150;
        scene.outline.push_back({x - 5.0, 270});
        scene.outline.push_back({double(x), double(y)});
        scene.summits.push_back({x, y, i % 5});
    }
    scene.outline.push_back({600, 270});
    const Placed p = Place(scene);
    EXPECT_EQ(Broken(p), "");
    // Fifty labels can't all fit, so this is just a floor: without it a layout that left out every
    // label would pass.
    EXPECT_GT(
        std::count_if(p.layout.labels.begin(), p.layout.labels.end(), [](const PlacedLabel& l) { return l.form; }), 10);
}

} // namespace
} // namespace qex::analysis
