#include <gtest/gtest.h>

#include <vector>

#include "edit/align_checkpoints.h"
#include "edit_test_support.h"

namespace qex {
namespace {

using test::GermanMessages;
using test::ProfileFor;

// A profile of ten 10 km sections with a checkpoint tag in front of each section index in
// tagsBefore, followed by route.
std::string Stage(const std::vector<int>& tagsBefore, const std::string& route,
                  std::string_view tagLine = "    <checkpoint />") {
    std::string s = "<stage>\r\n  <profile>\r\n    <start altitude=\"100\" />\r\n";
    for (int i = 0; i < 10; ++i) {
        for (int t : tagsBefore)
            if (t == i) s.append(tagLine).append("\r\n");
        s += "    <section length=\"10\" slope=\"1\" />\r\n";
    }
    for (int t : tagsBefore)
        if (t == 10) s.append(tagLine).append("\r\n");
    return s + "  </profile>\r\n" + route + "</stage>\r\n";
}

// A straight route from (0, 0) to (100, 0) in steps of 10, with a marker behind each point index
// in markersAfter (-1: in front of the first point).
std::string Route(const std::vector<int>& markersAfter) {
    std::string s = "  <top>\r\n";
    const auto markers = [&](int after) {
        for (int m : markersAfter)
            if (m == after) s += "    <checkpoint />\r\n";
    };
    markers(-1);
    for (int i = 0; i <= 10; ++i) {
        s += "    <p x=\"" + std::to_string(i * 10) + "\" y=\"0\" />\r\n";
        markers(i);
    }
    return s + "  </top>\r\n";
}

TEST(AlignCheckpoints, MovesTagsToTheMarkersPlaces) {
    struct Case {
        const char* name;
        std::vector<int> tags, markers;
        bool addMissing;
        std::vector<int> want; // tags afterwards, as section indices
        AlignCount notice;     // ignored when counts agree
    };
    const Case cases[] = {
        {"markers at 30 % and 70 %", {1, 2}, {3, 7}, false, {3, 7}, {}},
        {"more markers than tags", {1, 2}, {3, 5, 7}, false, {3, 5}, AlignCount::MissingTags},
        {"more markers, missing added", {1, 2}, {3, 5, 7}, true, {3, 5, 7}, AlignCount::MissingAdded},
        {"fewer markers: the extra tag stays", {1, 2}, {3}, false, {2, 3}, AlignCount::ExtraTagsStay},
        // a checkpoint in front of the first section is none: the first tag goes behind it
        {"a marker before the first point", {4, 5}, {-1, 7}, false, {1, 7}, {}},
        // two markers nearest to one section start still make two checkpoints
        {"two markers near one start", {1, 2}, {3, 3}, false, {3, 4}, {}},
        // the second has no section start left but the profile's end
        {"two markers near the last start", {1, 2}, {9, 9}, false, {9, 10}, {}},
        {"tags already in place", {3, 7}, {3, 7}, false, {3, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string route = Route(c.markers);
        const std::string doc = Stage(c.tags, route);
        const CheckpointAlignment a = AlignCheckpoints(doc, GermanMessages(), c.addMissing);
        ASSERT_FALSE(a.edit.message) << *a.edit.message;
        // only the tag lines moved: the text is the stage written with the tags in their new places
        EXPECT_EQ(a.edit.document.value_or(doc), Stage(c.want, route));
        EXPECT_EQ(a.tags, static_cast<int>(c.tags.size()));
        EXPECT_EQ(a.markers, static_cast<int>(c.markers.size()));
        if (c.tags.size() == c.markers.size()) {
            EXPECT_EQ(a.notice, "");
        } else {
            const std::size_t tags = c.tags.size(), markers = c.markers.size();
            EXPECT_EQ(a.notice,
                      WithValues(MessagePart(GermanMessages()[MsgAlignCounts], static_cast<std::size_t>(c.notice)),
                                 {std::to_string(tags), std::to_string(markers),
                                  std::to_string(markers > tags ? markers - tags : tags - markers)}));
        }
    }
}

TEST(AlignCheckpoints, AnAlignedStageStaysByteForByte) {
    // odd spacing, a comment between tag and section, a tag written its own way
    const std::string route = Route({2, 6});
    std::string doc = Stage({1, 4}, route, "\t <checkpoint id=\"a\"/>  ");
    doc.insert(doc.find("  </profile>"), "    <!-- end -->\r\n");
    const CheckpointAlignment first = AlignCheckpoints(doc, GermanMessages(), false);
    ASSERT_TRUE(first.edit.Changed());
    const std::string aligned = *first.edit.document;
    EXPECT_EQ(aligned.size(), doc.size());
    EXPECT_EQ(ProfileFor(aligned).CheckpointSection[0], 2);
    EXPECT_EQ(ProfileFor(aligned).CheckpointSection[1], 6);
    const CheckpointAlignment again = AlignCheckpoints(aligned, GermanMessages(), true);
    EXPECT_FALSE(again.edit.Changed());
    EXPECT_FALSE(again.edit.message);
}

TEST(AlignCheckpoints, RefusesWhatItCannotAlignAndChangesNothing) {
    const MessageTable& m = GermanMessages();
    const auto route = [](std::string_view points) { return "  <top>\r\n" + std::string(points) + "  </top>\r\n"; };
    struct Case {
        const char* name;
        std::string doc;
        std::string message;
    };
    const Case cases[] = {
        {"no route", Stage({1}, ""), m[MsgTopBlockMissing]},
        {"one point", Stage({1}, route("<p x=\"1\" y=\"1\" /><checkpoint />")),
         MessagePart(m[MsgRouteFaults], static_cast<std::size_t>(RouteFaultText::TooFewPoints))},
        {"all points equal", Stage({1}, route("<p x=\"1\" y=\"1\" /><checkpoint /><p x=\"1,0\" y=\"1\" />")),
         MessagePart(m[MsgRouteFaults], static_cast<std::size_t>(RouteFaultText::AllPointsEqual))},
        {"a value that does not convert", Stage({1}, route("<p x=\"1\" y=\"1\" />\r\n<p x=\"NaN\" y=\"1\" />")),
         "Strecke nur bis Zeile 18 gelesen: 'NaN' ist keine Zahl"},
        {"no markers", Stage({1}, Route({})), MessagePart(m[MsgAlignFaults], 0)},
        {"no sections", "<profile>\r\n<checkpoint />\r\n</profile>\r\n" + Route({3}),
         MessagePart(m[MsgAlignFaults], 1)},
        {"a tag sharing its line", Stage({1}, Route({5}), "    <checkpoint /><section length=\"1\" slope=\"0\" />"),
         "Zeile 5 enthält mehr als ein Tag; Checkpoint-Tags lassen sich nur in eigenen Zeilen verschieben"},
        {"a profile value that does not convert",
         [] {
             std::string doc = Stage({1}, Route({5}));
             return doc.replace(doc.find("100"), 3, "abc");
         }(),
         "Profil nur bis Zeile 3 gelesen: 'abc' ist keine Zahl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckpointAlignment a = AlignCheckpoints(c.doc, m, true);
        EXPECT_FALSE(a.edit.Changed());
        ASSERT_TRUE(a.edit.message);
        EXPECT_EQ(*a.edit.message, c.message);
    }
}

} // namespace
} // namespace qex
