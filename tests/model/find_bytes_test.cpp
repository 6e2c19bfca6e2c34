#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/find_bytes.h"

namespace qex {
namespace {

constexpr std::size_t npos = std::string_view::npos;

TEST(FindBytes, Cases) {
    const std::string text = "<top><point x=\"1\" y=\"2\" /></top>";
    EXPECT_EQ(FindBytes(text, 0, "</top>"), text.size() - 6) << "at the very end";
    EXPECT_EQ(FindBytes(text, 0, "<top>"), 0u) << "at the start";
    EXPECT_EQ(FindBytes(text, 1, "<top>"), npos) << "before from";
    EXPECT_EQ(FindBytes(text, 0, "x"), text.find('x'));
    EXPECT_EQ(FindBytes(text, 0, "/>"), text.find("/>"));
    EXPECT_EQ(FindBytes(text, 0, ""), npos);
    EXPECT_EQ(FindBytes(text, text.size(), "x"), npos);
    EXPECT_EQ(FindBytes(text, text.size() + 1, "x"), npos);
    EXPECT_EQ(FindBytes("ab", 0, "abc"), npos);
    EXPECT_EQ(FindBytes(std::string_view("a\0b", 3), 0, std::string_view("\0b", 2)), 1u) << "NUL bytes are bytes";
}

// Every start offset and needle length across the 16-byte blocks, with near misses (first and
// last byte right, a middle byte wrong) all around, against the library's own search.
TEST(FindBytes, AgreesWithTheLibraryEverywhere) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(static_cast<std::size_t>(rng() % 90), 'a');
        for (char& c : text) c = "abc<>"[rng() % 5];
        const std::size_t n = 1 + rng() % 6;
        std::string needle(n, 'a');
        for (char& c : needle) c = "abc<>"[rng() % 5];
        for (std::size_t from = 0; from <= text.size() + 1; ++from)
            ASSERT_EQ(FindBytes(text, from, needle), from > text.size() ? npos : text.find(needle, from))
                << text << " / " << needle << " from " << from;
    }
}

} // namespace
} // namespace qex
