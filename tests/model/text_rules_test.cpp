/*
 * Checks the byte-wise search, copy and delete helpers, whose positions count from 1 and where 0
 * from the search means not found.
 */
#include <gtest/gtest.h>

#include "model/text_rules.h"

namespace qex {
namespace {

TEST(TextRules, Pos) {
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("B", "abcb"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abcd", "abc"), 0);
    EXPECT_EQ(Pos("\xe4", "x\xe4"), 2); // bytes, not characters of some encoding
}

TEST(TextRules, CopyEdges) {
    const struct {
        long i, n;
        // A start below 1 counts as 1 with the full length, and a length past the end is cut.
        const char* want;
    } rows[] = {{1, 2, "ab"}, {0, 2, "ab"}, {-5, 1, "a"}, {3, 10, "c"},
                {4, 1, ""},   {2, -1, ""},  {2, 0, ""},   {3, 1, "c"}};
    for (const auto& r : rows) EXPECT_EQ(Copy("abc", r.i, r.n), r.want) << r.i << "," << r.n;
}

TEST(TextRules, DeleteEdges) {
    const struct {
        long i, n;
        // Unlike Copy, a start of 0 is not moved to 1: nothing is deleted.
        const char* want;
    } rows[] = {{1, 1, "bc"}, {0, 1, "abc"}, {4, 1, "abc"}, {2, 0, "abc"}, {2, -3, "abc"}, {2, 99, "a"}, {3, 1, "ab"}};
    for (const auto& r : rows) {
        std::string s = "abc";
        Delete(s, r.i, r.n);
        EXPECT_EQ(s, r.want) << r.i << "," << r.n;
    }
}

} // namespace
} // namespace qex
