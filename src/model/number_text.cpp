/*
 * Turns document text into Extended or integer values and integers back into text. TryStrToFloat
 * hands the text first to ReadPlainDecimal, which takes the common short shape in one scan; what
 * that refuses goes through a fuller reading with blanks, a plus sign, exponents and longer digit
 * runs. TryStrToFloat and ReadPlainDecimal answer false for bad text, while StrToFloat, StrToInt
 * and Round throw Error instead.
 */
#include "model/number_text.h"

#include "model/plain_decimal.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qex {
namespace {

[[noreturn]] void NotAFloat(std::string_view text) {
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool ReadPlainDecimal(std::string_view text, Extended& value) {
    const char* const end = text.data() + text.size();
    PlainDecimal read;
    const char* const stop = ScanPlainDecimal(text.data(), end, read);
    if (stop == nullptr || stop != end) return false; // an empty view may end at nullptr
    value = read.Value();
    return true;
}

bool TryStrToFloat(std::string_view text, Extended& result) {
    if (ReadPlainDecimal(text, result)) return true;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Significant digits (leading zeros dropped) gathered into mantissa while they fit in
    // 19 digits; digits holds all of them only when there are more. exp10 scales them.
    std::uint64_t mantissa = 0;
    int count = 0;
    std::string digits;
    long long exp10 = 0;
    // Leading zeros are dropped without being counted. With a 20th digit the 19 gathered so far
    // move into digits as text, and from then on each digit is appended there while mantissa
    // stands still.
    auto take = [&](char c) {
        if (count == 0 && c == '0') return;
        if (count < 19)
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        else if (count == 19)
            digits = std::to_string(mantissa);
        if (count >= 19) digits.push_back(c);
        ++count;
    };
    bool hasMantissa = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        hasMantissa = true;
        take(text[i]);
    }
    if (i < n && text[i] == '.') {
        hasMantissa = true;
        for (++i; i < n && IsDigit(text[i]); ++i) {
            take(text[i]);
            // Also runs for zeros that take drops: "+0.05" leaves mantissa 5 and exp10 -2.
            --exp10;
        }
    }
    if (!hasMantissa) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        long long e = 0;
        for (; i < n && IsDigit(text[i]); ++i) {
            // Past the cap further digits are read but ignored, so e stays below 10^10 and cannot
            // overflow.
            if (e < 1000000000LL) e = e * 10 + (text[i] - '0');
        }
        exp10 += expNegative ? -e : e;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return false;

    Extended value = 0;
    // With count 0 the value is zero whatever the exponent, and both blocks below are skipped.
    if (count > 0 && count <= 19) {
        // Trailing zeros only move the exponent; then one correctly rounded operation on
        // exact operands (a 64-bit integer, a power of ten of at most 27).
        while (mantissa % 10 == 0) {
            // The loop ends because the first counted digit is not zero. "1200e-3" becomes 12 and
            // exp10 -1, so the value is 12 / 10.
            mantissa /= 10;
            ++exp10;
        }
        if (exp10 >= -27 && exp10 <= 27) {
            const Extended m = static_cast<Extended>(mantissa);
            value = exp10 >= 0 ? m * kExactPowers[exp10] : m / kExactPowers[-exp10];
        } else {
            digits = std::to_string(mantissa);
        }
    }
    if (!digits.empty()) {
        const long long scale = exp10;
        if (scale > 100000) return false;
        // The text given to strtold has no decimal point, so the locale's separator plays no part.
        // An exponent below -100000 is read as 0.
        const std::string plain = scale < -100000 ? std::string("0") : digits + "e" + std::to_string(scale);
        value = std::strtold(plain.c_str(), nullptr);
        if (std::isinf(value)) return false;
    }
    result = negative ? -value : value;
    return true;
}

Extended StrToFloat(std::string_view text) {
    Extended value;
    if (!TryStrToFloat(text, value)) NotAFloat(text);
    return value;
}

std::int64_t Round(Extended value) {
    // The program runs in the default rounding mode, to-nearest-even (FloatToStr leaves it only
    // around its own digit cut). rint, unlike nearbyint, need not save and restore the
    // exception flags around the rounding.
    const Extended r = std::rint(value);
    // Written as a negation so that a NaN, which fails both comparisons, throws too. The upper
    // bound 2^63 is excluded, as int64 ends one below it.
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) throw Error(kInvalidOperation);
    return static_cast<std::int64_t>(r);
}

std::int32_t StrToInt(std::string_view text) {
    auto fail = [&]() -> std::int32_t { throw Error("'" + std::string(text) + "' is not a valid integer value"); };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return fail();
    std::uint64_t v = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int d;
        if (IsDigit(c))
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return fail();
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Checked after each digit, so v is at most 2^32 - 1 before the next step and the 64-bit
        // product cannot wrap.
        if (v > 0xFFFFFFFFULL) return fail();
    }
    if (base == 16) {
        // Hexadecimal covers the 32-bit pattern: $FFFFFFFF is -1.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        // Negated as unsigned, where wrapping is defined: "-$1" gives -1, and "-$80000000" stays
        // -2147483648.
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
    }
    // The negative side reaches one further; 2147483648 has no int32 form, so the sign is applied
    // in 64 bits.
    if (negative ? v > 2147483648ULL : v > 2147483647ULL) return fail();
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v)) : static_cast<std::int32_t>(v);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

} // namespace qex
