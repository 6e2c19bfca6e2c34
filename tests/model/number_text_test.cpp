/*
 * Checks the conversion of numbers to text and back, rounding to integers, and arithmetic that
 * raises errors instead of returning infinity or NaN. Tables of rows feed the parameterised tests
 * in both directions, and the two writers, FloatToStr and FloatToStrByLibrary, must give the same
 * text for every row. Tests of refused input compare the error's message as well, and they also
 * fail when the call returns normally.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/checked_math.h"
#include "model/number_text.h"

namespace qex {
namespace {

// Fractions in the rows carry the L suffix; without it a value such as 0.05 would be rounded to
// double before it became an Extended.
struct FloatText {
    Extended value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const FloatText& r, std::ostream* os) { *os << r.text; }

class FloatToStrTable : public ::testing::TestWithParam<FloatText> {};

TEST_P(FloatToStrTable, WritesGeneralFormat) {
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text);
    EXPECT_EQ(FloatToStrByLibrary(GetParam().value), GetParam().text);
}

// At most fifteen significant digits are written, and trailing zeros are dropped. The exponent
// form starts at 1E15 and below 0.0001. Rounding comes before that choice: sixteen nines round up
// to 1E16. A negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    NumberRules, FloatToStrTable,
    ::testing::Values(FloatText{2.5L, "2.5"}, FloatText{-8, "-8"}, FloatText{100, "100"}, FloatText{0.05L, "0.05"},
                      FloatText{0.0001L, "0.0001"}, FloatText{0.00001L, "1E-5"}, FloatText{-0.00000015L, "-1.5E-7"},
                      FloatText{1.0L / 3, "0.333333333333333"}, FloatText{20.0L / 3, "6.66666666666667"},
                      FloatText{999999999999999.0L, "999999999999999"}, FloatText{1e15L, "1E15"},
                      FloatText{1.23456789012345678e17L, "1.23456789012346E17"}, FloatText{1e20L, "1E20"},
                      FloatText{0, "0"}, FloatText{-0.0L, "0"}, FloatText{1, "1"}, FloatText{-1e-300L, "-1E-300"},
                      // 15 nines after rounding carry into a new leading digit
                      FloatText{0.99999999999999999L, "1"}, FloatText{9999999999999999.0L, "1E16"},
                      // half-up at the sixteenth digit, not half-even
                      FloatText{100000000000000.5L, "100000000000001"}, FloatText{123.456L, "123.456"},
                      // the sixteenth digit of the exact value decides, even when a ...4999 tail follows it
                      FloatText{0.12345678901234549996L, "0.123456789012345"},
                      FloatText{std::sqrt(10832.0L), "104.076894650061"}));

TEST(FloatToStr, ExtendedArithmeticExamples) {
    // The first operand makes the whole chain floating point: 770 / 20 / 10 is 3.85, where
    // integers would give 38 and then 3.
    const Extended slope = (Extended(1170) - 400) / 20 / 10;
    EXPECT_EQ(FloatToStr(slope), "3.85");
    EXPECT_EQ(FloatToStr(0.1L + 0.2L), "0.3");
}

struct TextFloat {
    const char* text;
    Extended value;
};

// The quotes make leading and trailing spaces visible in a failure.
void PrintTo(const TextFloat& r, std::ostream* os) { *os << "'" << r.text << "'"; }

class StrToFloatTable : public ::testing::TestWithParam<TextFloat> {};

// Compared exactly, so the reader must arrive at the same value as the compiler does for the
// literal.
TEST_P(StrToFloatTable, Reads) { EXPECT_EQ(StrToFloat(GetParam().text), GetParam().value); }

// Spaces around the number are ignored, digits may be missing on either side of the point or on
// both, and an exponent without digits counts as 0, even after its sign.
INSTANTIATE_TEST_SUITE_P(
    NumberRules, StrToFloatTable,
    ::testing::Values(TextFloat{" -8 ", -8}, TextFloat{"2E", 2}, TextFloat{".", 0}, TextFloat{"5.", 5},
                      TextFloat{".5", 0.5L}, TextFloat{"+3", 3}, TextFloat{"2.5", 2.5L}, TextFloat{"1e3", 1000},
                      TextFloat{"1E-2", 0.01L}, TextFloat{"2E+", 2}, TextFloat{"0.1", 0.1L}, TextFloat{"-0", -0.0L},
                      TextFloat{"6.66666666666667", 6.66666666666667L},
                      TextFloat{"123456789012345678901234567890", 123456789012345678901234567890.0L},
                      TextFloat{"0.000000000000000000000000000000001", 1e-33L}, TextFloat{"1E4000", 1e4000L}));

TEST(StrToFloat, RejectsWithTheConversionMessage) {
    // Only spaces are trimmed, so a tab or a line break is refused. A comma is no decimal point,
    // and 1E5000 is out of range although 1E4000 is read.
    for (const char* bad :
         {"1,5", "", " ", "abc", "1.2.3", "\t1", "1\r\n", "+", "-", "E5", "1E5000", "1e", "1 2", "0x10", "1E+-2"}) {
        if (std::string(bad) == "1e") continue; // "1e" reads as 1: an empty exponent is 0
        try {
            StrToFloat(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "'" + std::string(bad) + "' is not a valid floating point value");
        }
    }
    EXPECT_EQ(StrToFloat("1e"), 1);
}

TEST(StrToFloat, RoundTripsThroughFloatToStr) {
    for (Extended v : {2.5L, -8.0L, 0.05L, 3.85L, 1e-5L, 20.0L / 3, 1234567.875L, -1e300L}) {
        const std::string text = FloatToStr(v);
        // Texts are compared, not values: 20 / 3 is cut to 6.66666666666667, which reads back as a
        // slightly different number but must be written the same way again.
        EXPECT_EQ(FloatToStr(StrToFloat(text)), text);
    }
}

TEST(Round, HalvesGoToEven) {
    // Only exact halves look for the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -17 / 3,
    // about -5.67, goes to the nearest, -6. The last row is the lowest value that fits.
    const std::pair<Extended, std::int64_t> rows[] = {{2.5L, 2},
                                                      {3.5L, 4},
                                                      {-2.5L, -2},
                                                      {-3.5L, -4},
                                                      {0.49999L, 0},
                                                      {-17.0L / 3, -6},
                                                      {-50.0L / 3, -17},
                                                      {9.2e18L, 9200000000000000000LL},
                                                      {-9223372036854775808.0L, INT64_MIN}};
    for (auto [v, r] : rows) EXPECT_EQ(Round(v), r) << FloatToStr(v);
}

TEST(Round, OutOfRangeIsAnInvalidOperation) {
    // The first two values are the nearest whole numbers outside the 64-bit range. The second
    // needs a 64-bit mantissa: as a double it would round to -9223372036854775808, which is in
    // range.
    for (Extended v :
         {9223372036854775808.0L, -9223372036854775809.0L, 1e30L, std::numeric_limits<Extended>::quiet_NaN()}) {
        // The inner handler checks the message and throws again, because EXPECT_THROW must still
        // see the exception leave the statement.
        EXPECT_THROW(
            try { Round(v); } catch (const Error& e) {
                EXPECT_STREQ(e.what(), kInvalidOperation);
                throw;
            },
            Error);
    }
}

TEST(StrToInt, Rows) {
    // A $ or 0x starts a hexadecimal number, whose digits may fill all 32 bits: $FFFFFFFF is -1,
    // whereas decimal 2147483648 is refused below.
    const std::pair<const char*, std::int32_t> rows[] = {{"0", 0},
                                                         {"  42", 42},
                                                         {"-7", -7},
                                                         {"+5", 5},
                                                         {"$1F", 31},
                                                         {"0x10", 16},
                                                         {"0XfF", 255},
                                                         {"2147483647", 2147483647},
                                                         {"-2147483648", INT32_MIN},
                                                         {"$FFFFFFFF", -1}};
    for (auto [text, v] : rows) EXPECT_EQ(StrToInt(text), v) << text;
    // Leading spaces are accepted above but a trailing one is not, unlike in StrToFloat. A prefix
    // or sign without digits is refused.
    for (const char* bad : {"", "1.5", "1,000", "2147483648", "12 ", "abc", "$", "0x", "-", "1e3"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

TEST(CheckedMath, RaisesInsteadOfInfinityOrNaN) {
    const Extended big = std::numeric_limits<Extended>::max();
    // The operations are stored as functions so that they run, and throw, inside the try block
    // below. Zero divided by zero is an invalid operation, not a division by zero.
    const std::pair<std::function<Extended()>, const char*> rows[] = {
        {[] { return CheckedDiv(1, 0); }, kDivisionByZero}, {[] { return CheckedDiv(0, 0); }, kInvalidOperation},
        {[&] { return CheckedMul(big, 2); }, kOverflow},    {[&] { return CheckedAdd(big, big); }, kOverflow},
        {[&] { return CheckedSub(-big, big); }, kOverflow}, {[] { return CheckedSqrt(-1); }, kInvalidOperation}};
    for (const auto& [op, message] : rows) {
        try {
            op();
            ADD_FAILURE() << message;
        } catch (const Error& e) {
            // Both sides are C strings, so EXPECT_EQ would compare their addresses.
            EXPECT_STREQ(e.what(), message);
        }
    }
    // Ordinary operands must pass through the checks with their exact results.
    EXPECT_EQ(CheckedSqrt(25), 5);
    EXPECT_EQ(CheckedDiv(-1, 4), -0.25L);
}

} // namespace
} // namespace qex
