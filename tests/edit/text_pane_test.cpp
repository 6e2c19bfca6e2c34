/*
 * Checks the line operations on a text whose lines end in CR LF. Lines count from 0, and a text
 * that ends in a line break has an empty last line that counts as well. That rule decides where
 * InsertLine and AddLine put new text and which line LineOfOffset reports.
 */
#include <gtest/gtest.h>

#include "edit/text_pane.h"

namespace qex {
namespace {

TEST(TextPane, InsertLine) {
    struct Case {
        const char* text;
        long k;
        const char* want;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", 0, "N\r\na\r\nb\r\n"},
        {"a\r\nb\r\n", 1, "a\r\nN\r\nb\r\n"},
        {"a\r\nb\r\n", 2, "a\r\nb\r\nN\r\n"}, // the empty last line counts as line 2
        {"a\r\nb", 2, "a\r\nb\r\nN"},         // no line 2: appended to line 1
        {"a\r\nb", 7, "a\r\nb\r\nN"},         // far beyond the end: still appended
        {"", 0, "N\r\n"},
        {"a\r\nb\r\n", -3, "N\r\na\r\nb\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(InsertLine(c.text, c.k, "N"), c.want) << c.text << " k=" << c.k;
}

// The result ends in a line break if the last line was empty, and lacks one if it held text.
TEST(TextPane, AddLine) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {{"", "N\r\n"}, {"a\r\n", "a\r\nN\r\n"}, {"a", "a\r\nN"}};
    for (const Case& c : cases) {
        std::string text = c.text;
        AddLine(text, "N");
        EXPECT_EQ(text, c.want) << c.text;
    }
}

TEST(TextPane, LineOfOffset) {
    const std::string text = "ab\r\ncd\r\n";
    const long want[] = {0, 0, 0, 0, 1, 1, 1, 1, 2};
    for (std::size_t i = 0; i <= text.size(); ++i) EXPECT_EQ(LineOfOffset(text, i), want[i]) << i;
}

TEST(TextPane, AssigningChangesOnlyWhenTheTextDiffers) {
    EXPECT_FALSE(SetText("a\r\n", "a\r\n").Changed());
    // A lone CR, a lone LF and CR LF each count as one line break and are stored as CR LF, so this
    // text equals the old one.
    EXPECT_FALSE(SetLines("a\r\nb\r\n", "a\nb\r").Changed());
    const EditResult r = SetLines("a", "x\ry\nz\r\n");
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document, "x\r\ny\r\nz\r\n");
}

} // namespace
} // namespace qex
