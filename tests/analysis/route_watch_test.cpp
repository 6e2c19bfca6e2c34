/*
 * Tests the rule by which a route map may be kept after an edit instead of being read again.
 * RouteWatch is given a document and its map through Read, then asked through Changed about each
 * later text and the span that was replaced. When it answers false, a fresh ReadRouteMap must give
 * the map already held. A table covers single edits with known answers, and a long random run
 * covers edits that build on each other.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/route_watch.h"

namespace qex::analysis {
namespace {

// The table finds its edit places by the first "10", x="3" and x="1" in this text, so a new line
// that holds one of them earlier would move the edits.
const std::string kStage = "<profile>\r\n<section length=\"10\" slope=\"5\" />\r\n</profile>\r\n"
                           "<top>\r\n<p x=\"0\" y=\"0\" />\r\n<checkpoint />\r\n<p x=\"3\" y=\"4\" />\r\n</top>\r\n"
                           "<isolated_buildings><b x=\"1\" y=\"2\" /></isolated_buildings>\r\n";

// Compares coordinates exactly, and the fault and stop fields too, so a map that differs only in
// the line it stopped at counts as different.
bool SameMap(const RouteMap& a, const RouteMap& b) {
    const auto same = [](const std::vector<MapPoint>& p, const std::vector<MapPoint>& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                          [](MapPoint u, MapPoint v) { return u.x == v.x && u.y == v.y; });
    };
    return same(a.points, b.points) && same(a.buildings, b.buildings) && a.markers == b.markers && a.fault == b.fault &&
           a.stop.line == b.stop.line && a.stop.value == b.stop.value;
}

// The edit that replaces [from, to) of document by text; returns the new document.
std::string Edit(const std::string& document, std::size_t from, std::size_t to, const std::string& text,
                 ChangedSpan& span) {
    // Start, old end and new end: "125" put over the two characters of "10" at s gives {s, s + 2,
    // s + 3}.
    span = {from, to, from + text.size()};
    return document.substr(0, from) + text + document.substr(to);
}

struct Case {
    const char* name;
    std::string document;
    std::size_t from, to;
    std::string text;
    bool changed;
};

TEST(RouteWatch, AnEditInFrontOfTheBlockLeavesTheMapUnlessItMakesATag) {
    const std::size_t top = kStage.find("<top>"), section = kStage.find("10");
    const std::string stray = "<p>junk</top>" + kStage;
    const std::string badValue = [] {
        std::string s = kStage;
        s.replace(s.find("x=\"3\""), 5, "x=\"?\"");
        return s;
    }();
    // Equal from and to insert without deleting, and an insertion at section lands inside the
    // length value. "<to" in front of "<profile>" gives "<to<profile>", which holds no new
    // "<top>".
    const Case cases[] = {
        {"a digit of a section", kStage, section, section + 2, "125", false},
        {"a line in front of the block", kStage, top, top, "<checkpoint />\r\n", false},
        {"the block's own tag", kStage, top + 1, top + 2, "T", true},
        {"a point of the route", kStage, kStage.find("x=\"3\"") + 3, kStage.find("x=\"3\"") + 4, "7", true},
        {"a building", kStage, kStage.find("x=\"1\"") + 3, kStage.find("x=\"1\"") + 4, "9", true},
        {"a block made in front", kStage, section, section, "<top><p x=\"5\" y=\"5\" />", true},
        {"a tag completed across the edit", kStage, 0, 0, "<to", false},
        {"an end tag made in front", kStage, section, section, "</top>", true},
        {"an end tag in front of the block", stray, 1, 2, "q", true},
        {"no block at all", "<profile></profile>", 0, 0, "x", true},
        {"words naming a line", badValue, section, section, "\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteWatch watch;
        const RouteMap before = ReadRouteMap(c.document);
        watch.Read(c.document, before);
        ChangedSpan span;
        const std::string after = Edit(c.document, c.from, c.to, c.text, span);
        EXPECT_EQ(watch.Changed(after, span), c.changed);
        if (!c.changed) {
            EXPECT_TRUE(SameMap(ReadRouteMap(after), before));
        }
    }
}

// Many edits in a row, each with the watch's answer checked against a reading of the whole text.
TEST(RouteWatch, NeverKeepsAMapThatAReadingWouldChange) {
    std::mt19937 random(7);
    const std::string pieces[] = {
        "<top>", "</top>", "<p x=\"1\" y=\"2\" />",    "\r\n", "9", "<", ">", "op>", "</t", "", "5",
        "x",     "\"",     "<section length=\"3\" />", "",     "1"};
    std::string document = kStage;
    RouteWatch watch;
    RouteMap shown = ReadRouteMap(document);
    watch.Read(document, shown);
    int kept = 0;
    for (int step = 0; step < 3000; ++step) {
        // most edits in front of the block, where a keystroke in the profile lands
        const std::size_t top = std::min(document.find("<top>"), document.size());
        // Three draws in four fall at or before the block. Up to seven characters are then taken
        // away, and the two empty strings among the sixteen pieces make plain deletions.
        const std::size_t from = random() % 4 ? random() % (top + 1) : random() % (document.size() + 1);
        const std::size_t to = std::min(document.size(), from + random() % 8);
        ChangedSpan span;
        document = Edit(document, from, to, pieces[random() % std::size(pieces)], span);
        // A kept map is not handed to Read again, so the watch has to stay right over several kept
        // edits in a row.
        if (!watch.Changed(document, span)) {
            ++kept;
            ASSERT_TRUE(SameMap(ReadRouteMap(document), shown)) << "step " << step;
            continue;
        }
        shown = ReadRouteMap(document);
        watch.Read(document, shown);
        // Reached only on steps that read again, because kept steps continue above.
        if (step % 40 == 0) { // a fresh stage now and then, before the edits have made a ruin of it
            document = kStage;
            shown = ReadRouteMap(document);
            watch.Read(document, shown);
        }
    }
    // Without this floor a watch that answered true each time would pass the loop.
    EXPECT_GT(kept, 300); // the watch does spare readings
}

} // namespace
} // namespace qex::analysis
