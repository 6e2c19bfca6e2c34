#include <gtest/gtest.h>

#include "edit/insert_point.h"
#include "edit_test_support.h"
#include "model/default_document.h"

namespace qex {
namespace {

using test::GermanMessages;
using test::Lines;
using test::ProfileFor;

std::string DefaultPlus(std::string_view line) { return std::string(kDefaultDocument) + std::string(line) + "\r\n"; }

TEST(InsertPointAt, ClicksOnTheDefaultProfile) {
    struct Case {
        int x, y;
        const char* message;  // nullptr: no message
        const char* appended; // nullptr: document unchanged
        bool redraw;
    };
    const Case cases[] = {
        {650, 200, nullptr, "    <section length=\"20\" slope=\"4\" />", true},
        {652, 203, nullptr, "    <section length=\"20\" slope=\"3.85\" />", true},
        {650, 400, nullptr, "    <section length=\"20\" slope=\"-6\" />", true}, // below altitude 0: -800 m
        {590, 200, "Diese Stelle ist bereits besetzt!", nullptr, false},
        {591, 200, "Diese Stelle ist bereits besetzt!", nullptr, false},
        {592, 200, "Diese Stelle ist bereits besetzt!", nullptr, false},
        {200, 200, nullptr, nullptr, true}, // inside the third section
        {48, 200, nullptr, nullptr, true},  // D = 0, inside the first section
        {52, 200, nullptr, nullptr, true},
        {47, 200, nullptr, nullptr, false}, // D = -1: nothing at all
        {-500, 0, nullptr, nullptr, false},
    };
    const Profile state = ProfileFor(kDefaultDocument);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
        const EditResult r = InsertPointAt(kDefaultDocument, state, GermanMessages(), c.x, c.y, 400);
        EXPECT_EQ(r.parseAndRedraw, c.redraw);
        if (c.message) {
            ASSERT_TRUE(r.message);
            EXPECT_EQ(*r.message, c.message);
        } else {
            EXPECT_FALSE(r.message);
        }
        if (c.appended) {
            ASSERT_TRUE(r.Changed());
            EXPECT_EQ(*r.document, DefaultPlus(c.appended));
        } else {
            EXPECT_FALSE(r.Changed());
        }
    }
}

TEST(InsertPointAt, GoesDirectlyAfterTheLastSectionLine) {
    const std::string doc = Lines({"<start altitude=\"100\" />", "<section length=\"10\" slope=\"1\" />",
                                   "<checkpoint />", "</profile>", "<top>"});
    const EditResult r = InsertPointAt(doc, ProfileFor(doc), GermanMessages(), 50 + 3 * 20, 400 - 80 - 30, 400);
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document,
              Lines({"<start altitude=\"100\" />", "<section length=\"10\" slope=\"1\" />",
                     "    <section length=\"10\" slope=\"1\" />", "<checkpoint />", "</profile>", "<top>"}));
}

std::string ManySections(int n) {
    std::string doc;
    for (int i = 0; i < n; ++i) doc += "<section length=\"1\" slope=\"0\" />\r\n";
    return doc;
}

TEST(InsertPointAt, WalkLimitOfAThousandSections) {
    const std::string doc999 = ManySections(999);
    const EditResult added = InsertPointAt(doc999, ProfileFor(doc999), GermanMessages(), 50 + 3 * 1005, 320, 400);
    ASSERT_TRUE(added.Changed());
    EXPECT_EQ(*added.document, doc999 + "    <section length=\"6\" slope=\"0\" />\r\n");

    const std::string doc1000 = ManySections(1000);
    for (int x : {50 + 3 * 999, 50 + 3 * 1005}) {
        const EditResult r = InsertPointAt(doc1000, ProfileFor(doc1000), GermanMessages(), x, 320, 400);
        ASSERT_TRUE(r.message) << x;
        EXPECT_EQ(*r.message, "Mehr als 1000 Segmente! Abbruch");
        EXPECT_FALSE(r.Changed());
    }
    EXPECT_FALSE(InsertPointAt(doc1000, ProfileFor(doc1000), GermanMessages(), 50 + 3 * 998, 320, 400)
                     .message); // inside the last
}

// Without sections there is no last line to follow and the free slot holds stale values, so
// the section starts at distance 0 from the start altitude, placed after its tag.
TEST(InsertPointAt, EmptyProfile) {
    struct Case {
        const char* name;
        std::string doc;
        std::string want;
    };
    const std::string line = "    <section length=\"10\" slope=\"1\" />"; // to 10 km, 600 m from 500 m
    // a document without a start-altitude tag keeps the earlier start altitude, 2000 m
    const std::string line0 = "    <section length=\"10\" slope=\"-14\" />";
    const Case cases[] = {
        {"after the start altitude", Lines({"<stage>", "<start altitude=\"500\" />", "<x/>", "</profile>"}),
         Lines({"<stage>", "<start altitude=\"500\" />", line, "<x/>", "</profile>"})},
        {"in front of </profile>", Lines({"<stage>", "  </profile>", "<top>"}),
         Lines({"<stage>", line0, "  </profile>", "<top>"})},
        {"last line", "<stage>", "<stage>\r\n" + line0},
        {"empty document", "", line0 + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile state = ProfileFor(kDefaultDocument); // leaves stale Slope and LineIndex in free slots
        ParseProfile(state, c.doc);
        const EditResult r = InsertPointAt(c.doc, state, GermanMessages(), 50 + 3 * 10, 400 - 80 - 60, 400);
        ASSERT_TRUE(r.Changed());
        EXPECT_EQ(*r.document, c.want);
    }
    const std::string doc = "<start altitude=\"500\" />\r\n";
    const EditResult atStart = InsertPointAt(doc, ProfileFor(doc), GermanMessages(), 50, 200, 400);
    ASSERT_TRUE(atStart.message);
    EXPECT_EQ(*atStart.message, "Diese Stelle ist bereits besetzt!");
}

// The click's walk sums Slope x Length x 10; it faults only where that sum or the distance
// does, whatever the chart's own sums do.
TEST(InsertPointAt, FaultsOnlyWhereItsOwnWalkDoes) {
    // Length / 0.1 overflows, so the chart has no totals; Slope x Length x 10 is 0.
    const std::string chartFaults = "<section length=\"1.1E4932\" slope=\"0\" />\r\n";
    EXPECT_NO_THROW({
        const EditResult r = InsertPointAt(chartFaults, ProfileFor(chartFaults), GermanMessages(), 650, 200, 400);
        EXPECT_FALSE(r.Changed());
        EXPECT_TRUE(r.parseAndRedraw);
    });
    // The walk's altitude overflows at the second section, which a click beyond the first reaches.
    const std::string walkFaults =
        Lines({"<section length=\"1\" slope=\"1E4931\" />", "<section length=\"1\" slope=\"1E4931\" />"});
    EXPECT_FALSE(InsertPointAt(walkFaults, ProfileFor(walkFaults), GermanMessages(), 50, 200, 400).Changed());
    try {
        InsertPointAt(walkFaults, ProfileFor(walkFaults), GermanMessages(), 650, 200, 400);
        ADD_FAILURE() << "no fault raised";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kOverflow);
    }
}

} // namespace
} // namespace qex
