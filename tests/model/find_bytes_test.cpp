#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "model/find_bytes.h"
#include "model/find_each.h"
#include "model/line_breaks.h"
#include "model/wide_scan.h"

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

// A text of random bytes from alphabet with the needles planted where the scans' blocks of 16,
// 32, 64 and 128 places begin and end, or at random places.
std::string PlantedText(std::mt19937& rng, std::size_t size, std::string_view alphabet,
                        const std::vector<std::string_view>& needles) {
    std::string text(size, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    constexpr std::size_t kEdges[] = {0, 1, 15, 16, 31, 32, 33, 63, 64, 95, 96, 127, 128, 129, 191, 255, 256};
    for (std::size_t planted = rng() % 4; planted > 0 && !needles.empty(); --planted) {
        const std::string_view needle = needles[rng() % needles.size()];
        if (needle.size() > size) continue;
        const std::size_t edge = kEdges[rng() % std::size(kEdges)];
        std::size_t at = rng() % 3 == 0 ? rng() % (size - needle.size() + 1) : edge - std::min(edge, rng() % 3);
        if (rng() % 4 == 0) at = size - needle.size() - std::min(size - needle.size(), rng() % 2);
        text.replace(std::min(at, size - needle.size()), needle.size(), needle);
    }
    return text;
}

std::size_t LibraryFind(std::string_view text, std::string_view needle, std::size_t from) {
    return needle.empty() || from > text.size() ? npos : text.find(needle, from);
}

// Texts long enough for the rounds of 128 places, every start offset.
TEST(FindBytes, AgreesWithTheLibraryOnLongTexts) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::string_view> needles = {"</top>", "<top>", "ab", "a<b>a", "checkpoint", "aaaa"};
        const std::string_view needle = needles[static_cast<std::size_t>(round) % needles.size()];
        const std::string text = PlantedText(rng, rng() % 400, "ab<>/tpo", {needle});
        for (std::size_t from = 0; from <= text.size(); ++from)
            ASSERT_EQ(FindBytes(text, from, needle), LibraryFind(text, needle, from))
                << text << " / " << needle << " from " << from;
    }
}

// The needles share first or last bytes, stand inside one another, are empty, one byte long or
// longer than the text.
TEST(FindEach, FindsWhatEachSearchFinds) {
    const std::vector<std::vector<std::string_view>> sets = {
        {"</profile>", "checkpoint", "start altitude", "section length"},
        {"<top>", "</top>"},
        {"ab", "ba", "abc", "a<b", "b"},
        {"", "a", "<", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "ab<", "b<a",
         "<b>", "ba"},
        {"tt", "t"},
    };
    std::mt19937 rng(12);
    for (int round = 0; round < 4000; ++round) {
        const std::vector<std::string_view>& needles = sets[static_cast<std::size_t>(round) % sets.size()];
        const std::string text = PlantedText(rng, rng() % 420, round % 2 ? "ab<t" : "ab<>/ tcp", needles);
        std::array<std::size_t, kMaxEachNeedles> found;
        FindEach(text, needles, std::span(found).first(needles.size()));
        for (std::size_t k = 0; k < needles.size(); ++k)
            ASSERT_EQ(found[k], LibraryFind(text, needles[k], 0)) << text << " / " << needles[k];
    }
}

// The count on the way covers the text up to a place at or before the first needle found, over
// the stretches that the scan counts one after another.
TEST(FindEach, CountsAByteOnItsWay) {
    const std::vector<std::string_view> needles = {"</profile>", "checkpoint", "start altitude", "section length"};
    std::mt19937 rng(14);
    for (int round = 0; round < 300; ++round) {
        std::string text = PlantedText(rng, rng() % (round % 3 ? 40000 : 500), "ab\r\n<>", {});
        if (round % 4 != 0) {
            const std::string_view needle = needles[rng() % needles.size()];
            const std::size_t at = std::min(text.size() - std::min(text.size(), needle.size()),
                                            round % 2 ? rng() % (text.size() + 1) : text.size() - rng() % 300);
            if (needle.size() <= text.size()) text.replace(at, needle.size(), needle);
        }
        std::array<std::size_t, 4> found;
        ByteCount breaks{'\r'};
        FindEach(text, needles, found, &breaks);
        const std::size_t first = std::min(*std::min_element(found.begin(), found.end()), text.size());
        ASSERT_LE(breaks.upTo, first) << round;
        ASSERT_EQ(breaks.count, static_cast<std::size_t>(std::count(text.begin(), text.begin() + breaks.upTo, '\r')))
            << round;
        if (HasWideScan()) {
            ASSERT_LT(first - breaks.upTo, 64u) << "counted up to the block of the first place";
        }
    }
}

// The line breaks checked on the way are those in front of where the check stopped, and with the
// rest checked say what a check of the whole text says, whatever the breaks and wherever the
// needles stand: lone CRs and LFs at the edges of
// the stretches and blocks, before, among and behind the needles, or none.
TEST(FindEach, ChecksTheLineBreaksOnItsWay) {
    const std::vector<std::string_view> needles = {"</profile>", "checkpoint", "<top>", "</top>"};
    std::mt19937 rng(15);
    for (int round = 0; round < 400; ++round) {
        const std::size_t size = rng() % (round % 3 ? 40000 : 700);
        std::string text = PlantedText(rng, size, "ab<>", needles);
        for (std::size_t at = 0; at + 1 < text.size(); at += 1 + rng() % 60) text.replace(at, 2, "\r\n");
        if (round % 2 != 0 && size > 2) {
            constexpr std::size_t kEdges[] = {0, 31, 32, 63, 64, 8191, 8192, 8193, 16384};
            const std::size_t edge = std::min(kEdges[rng() % std::size(kEdges)], size - 1);
            const std::size_t at = rng() % 2 ? edge : rng() % size;
            text[at] = rng() % 2 ? '\r' : '\n';
        }
        std::array<std::size_t, 4> found;
        CrLfCheck check;
        FindEach(text, needles, found, nullptr, &check);
        for (std::size_t k = 0; k < needles.size(); ++k) ASSERT_EQ(found[k], LibraryFind(text, needles[k], 0)) << round;
        ASSERT_LE(check.upTo, text.size()) << round;
        ASSERT_EQ(check.crLfOnly, CrLfPairsOnly(text, 0, check.upTo)) << round;
        ASSERT_EQ(check.crLfOnly && CrLfPairsOnly(text, check.upTo, text.size()), CrLfPairsOnly(text, 0, text.size()))
            << round;
    }
}

// Every place of the collected needle in front of where the scan stopped, in order, whatever
// stands around them; the first places of all needles as before; the scan stops behind the
// first places of the others; and a full list ends at its last place.
TEST(FindEach, CollectsEveryPlaceOfOneNeedle) {
    const std::vector<std::string_view> needles = {"</profile>", "checkpoint", "<top>", "</top>"};
    std::mt19937 rng(17);
    for (int round = 0; round < 400; ++round) {
        const std::string text = PlantedText(rng, rng() % (round % 3 ? 30000 : 600), "ckt<>/", needles);
        std::array<std::size_t, 4> found;
        EveryPlace every;
        every.needle = 1;
        FindEach(text, needles, found, nullptr, nullptr, &every);
        std::vector<std::size_t> want;
        for (std::size_t at = text.find(needles[1]); at != npos && at < every.upTo; at = text.find(needles[1], at + 1))
            want.push_back(at);
        ASSERT_EQ(every.places, want) << round;
        for (std::size_t k = 0; k < needles.size(); ++k) ASSERT_EQ(found[k], LibraryFind(text, needles[k], 0)) << round;
        ASSERT_LE(every.upTo, text.size()) << round;
        // Where the blocks reach: a needle that ends near the text's end is found one place at a
        // time, behind them.
        for (std::size_t k : {0, 2, 3}) {
            if (HasWideScan() && found[k] != npos && found[k] + 80 < text.size()) {
                ASSERT_GT(every.upTo, found[k]) << round;
            }
        }
    }
    std::string full;
    for (std::size_t i = 0; i < EveryPlace::kMaxPlaces + 10; ++i) full += "checkpoint ";
    full += "</top>";
    std::array<std::size_t, 4> found;
    EveryPlace every;
    every.needle = 1;
    FindEach(full, needles, found, nullptr, nullptr, &every);
    EXPECT_EQ(found[3], full.size() - 6);
    if (HasWideScan()) {
        ASSERT_EQ(every.places.size(), EveryPlace::kMaxPlaces);
        EXPECT_EQ(every.upTo, every.places.back() + 1);
    }
}

// Across the sums of the lane counters (every 255 blocks), up to texts of the counted byte alone.
TEST(CountByte, AgreesWithCounting) {
    std::mt19937 rng(13);
    for (int round = 0; round < 200; ++round) {
        std::string text(rng() % 20000, '\r');
        if (round % 5 != 0)
            for (char& c : text) c = "\r\na"[rng() % 3];
        ASSERT_EQ(CountByte(text, '\r'), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')))
            << text.size();
    }
}

} // namespace
} // namespace qex
