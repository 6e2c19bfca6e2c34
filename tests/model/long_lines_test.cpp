/*
 * Checks the search for the longest line and the breaking of overlong lines between tags. Small
 * texts fix where a break may go, then a whole stage is squeezed into one line, broken up and
 * parsed both ways to show that the added breaks do not alter what is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/default_document.h"
#include "model/long_lines.h"
#include "model/profile_parser.h"

namespace qex {
namespace {

// Lines count from 0, and the length leaves out the break itself.
TEST(LongLines, FindsTheLongestLine) {
    struct Case {
        const char* text;
        long line;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0, 0},           {"ab\r\ncde\r\nf", 1, 3}, {"abc\r\nabc", 0, 3}, // the first of equally long lines
        {"a\nbb\rccc", 2, 3},                                                 // a lone LF or CR ends a line as well
        {"a\r\n\r\n", 0, 1},
    };
    for (const Case& c : cases) {
        const LongestLine longest = FindLongestLine(c.text);
        EXPECT_EQ(longest.line, c.line) << c.text;
        EXPECT_EQ(longest.length, c.length) << c.text;
    }
}

TEST(LongLines, BreaksOnlyLongLinesAndOnlyBetweenTags) {
    struct Case {
        const char* text;
        const char* broken;
    };
    const Case cases[] = {
        {"<a><b/>  <c>text</c>\r\nshort", "<a>\r\n<b/>\r\n  <c>text</c>\r\nshort"},
        {"<short/><x/>\r\n<a><b/>\t<c x=\"a>b\"/>",
         "<short/><x/>\r\n<a>\r\n<b/>\r\n\t<c x=\"a>b\"/>"}, // a quoted ">" is followed by no tag
        {"text > between <tags>>", "text > between <tags>>"},
        {"<one_long_tag_without_neighbours/>", "<one_long_tag_without_neighbours/>"},
    };
    // Twelve is still allowed: the first line of the second case has exactly 12 characters and
    // stays whole. A longer line is broken at each place where only blanks, if anything, separate
    // two tags, and the blanks move to the start of the new line.
    for (const Case& c : cases) EXPECT_EQ(BreakLongLines(c.text, 12), c.broken) << c.text;
}

// A stage without line breaks reads the same once broken, but for the lines of its sections.
TEST(LongLines, TheBrokenStageReadsTheSame) {
    std::string stage = std::string("<stage><profile>") + kDefaultDocument +
                        "</profile><top><point x=\"0\" y=\"0\" /><point x=\"3\" y=\"4\" /><checkpoint />"
                        "<point x=\"3\" y=\"5\" /><point x=\"6\" y=\"9\" /></top></stage>";
    // Taking out all breaks leaves one line well over the limit of 100.
    stage.erase(std::remove_if(stage.begin(), stage.end(), [](char c) { return c == '\r' || c == '\n'; }), stage.end());
    const std::string broken = BreakLongLines(stage, 100);
    // Makes sure that there was something to break and that breaking was enough; otherwise the
    // comparisons below would prove little.
    ASSERT_GT(FindLongestLine(stage).length, 100u);
    ASSERT_LT(FindLongestLine(broken).length, 100u);
    Profile one, many;
    ParseProfile(one, stage);
    ParseProfile(many, broken);
    for (std::size_t i = 0; i < one.SectionTable.size(); ++i) {
        EXPECT_EQ(one.SectionTable[i].Length, many.SectionTable[i].Length) << i;
        EXPECT_EQ(one.SectionTable[i].Slope, many.SectionTable[i].Slope) << i;
    }
    EXPECT_EQ(one.StartAltitude, many.StartAltitude);
    EXPECT_EQ(one.CheckpointSection, many.CheckpointSection);
    EXPECT_EQ(one.CheckpointRouteLength, many.CheckpointRouteLength);
    // From (0,0) to (3,4) is 5, and on to (3,5) is 1 more. A fixed value is needed because two
    // stages whose points were both ignored would also compare equal.
    EXPECT_EQ(many.CheckpointRouteLength[1], 6);
}

} // namespace
} // namespace qex
