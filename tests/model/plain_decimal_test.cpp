/*
 * Holds the quick decimal reading to the C library's strtold, bit for bit. Each text goes through
 * ExpectReadsAsTheLibrary, which asks PlainShape whether the reading should take it, then checks
 * ReadPlainDecimal alone and ScanPlainDecimal on the same number with markup behind it. One test
 * feeds hand-picked edges, the other random texts from a fixed seed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "model/number_text.h"
#include "model/plain_decimal.h"

namespace qex {
namespace {

// Ten bytes carry the value and the rest of the object is padding. Unlike ==, this tells -0 from
// 0.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Whether text has the plain shape that ReadPlainDecimal takes, decided by counting.
bool PlainShape(const std::string& text) {
    std::size_t i = text.size() > 0 && text[0] == '-';
    int significant = 0, fraction = 0;
    bool point = false, any = false, nonzero = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = any = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            any = true;
            nonzero = nonzero || text[i] != '0';
            // Counts from the first nonzero digit on, so leading zeros are free: "0.012" has 2
            // significant digits and 3 fraction digits.
            significant += nonzero;
            fraction += point;
        } else {
            return false;
        }
    }
    // A lone point sets any, so "." passes while "-" and the empty text do not.
    // 18446744073709551615 fails on its 20 digits.
    return any && significant <= 19 && fraction <= 27;
}

// ReadPlainDecimal against the C library's correctly rounded reading, and the reading in place
// (the number followed by its closing quote, as the route reads it) against ReadPlainDecimal.
void ExpectReadsAsTheLibrary(const std::string& text) {
    Extended value = 7;
    const bool read = ReadPlainDecimal(text, value);
    ASSERT_EQ(read, PlainShape(text)) << "'" << text << "'";
    const std::string quoted = text + "\" y=\"1\" />";
    PlainDecimal d;
    const char* stop = ScanPlainDecimal(quoted.data(), quoted.data() + quoted.size(), d);
    if (!read) {
        EXPECT_TRUE(value == 7) << "'" << text << "' changed the value";
        // The scan may give up or halt early, but halting at the closing quote would claim the
        // whole text as read.
        EXPECT_TRUE(stop == nullptr || stop != quoted.data() + text.size()) << "'" << text << "'";
        return;
    }
    // strtold converts nothing in "-." and returns plain 0, so the signed zero is written out
    // here.
    const Extended library =
        text == "." || text == "-." ? (text[0] == '-' ? -0.0L : 0.0L) : std::strtold(text.c_str(), nullptr);
    EXPECT_TRUE(SameBits(value, library)) << "'" << text << "'";
    ASSERT_EQ(stop, quoted.data() + text.size()) << "'" << text << "'";
    EXPECT_TRUE(SameBits(d.Value(), value)) << "'" << text << "'";
}

TEST(ReadPlainDecimal, EdgesOfThePlainShape) {
    for (const char* text : {"0",
                             "-0",
                             ".",
                             "-.",
                             "5.",
                             ".5",
                             "-",
                             "",
                             "1.2.3",
                             "1,5",
                             "+1",
                             " 1",
                             "1e3",
                             "1234567890123456789",
                             "12345678901234567890",
                             "0000000000000000000000001.5",
                             "-0.0000000000000000001234567890123456789",
                             "0.000000000000000000000000001",
                             "0.0000000000000000000000000001",
                             "9999999999999999999",
                             "18446744073709551615",
                             "1844674407370955161.5",
                             "00.00",
                             "123456.789",
                             "-98765.4321"})
        ExpectReadsAsTheLibrary(text);
}

TEST(ReadPlainDecimal, AgreesWithTheLibraryOnRandomDecimals) {
    std::mt19937_64 rng(7);
    const auto digits = [&](int n, bool zeros) {
        std::string s;
        for (int k = 0; k < n; ++k) s += static_cast<char>('0' + (zeros && rng() % 3 == 0 ? 0 : rng() % 10));
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        const bool zeros = rng() % 4 == 0; // runs of leading and inner zeros
        std::string text = rng() % 3 == 0 ? "-" : "";
        // Mostly up to 8 digits; about one text in eight draws from up to 23, past the limit of
        // 19.
        text += digits(static_cast<int>(rng() % (rng() % 8 == 0 ? 24 : 9)), zeros);
        if (rng() % 5 != 0) {
            text += '.';
            text += digits(static_cast<int>(rng() % (rng() % 8 == 0 ? 30 : 6)), zeros);
        }
        ExpectReadsAsTheLibrary(text);
        // An ASSERT in the helper leaves only the helper, so the loop has to stop itself at the
        // first bad text.
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace qex
