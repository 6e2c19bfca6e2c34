// The plain shape of a document value read in place, inline where the parse reads its route.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/extended.h"

namespace qex {

// 10^0 .. 10^(N - 1), each computed exactly while it fits the type's significand.
template <typename Float, std::size_t N>
constexpr std::array<Float, N> PowersOfTen() {
    std::array<Float, N> p{};
    Float v = 1;
    for (auto& e : p) {
        e = v;
        v *= 10;
    }
    return p;
}

// 10^0 .. 10^27 are exact in a 64-bit significand (5^27 < 2^64).
inline constexpr std::array<Extended, 28> kExactPowers = PowersOfTen<Extended, 28>();

// 10^0 .. 10^22, exact in a double (5^22 < 2^53).
inline constexpr std::array<double, 23> kExactDoublePowers = PowersOfTen<double, 23>();

// A plain decimal as its digits read: the value is mantissa / 10^fraction, negated when
// negative. Kept apart from the division so that the reading stays in integer registers.
struct PlainDecimal {
    std::uint64_t mantissa = 0;
    int fraction = 0;
    bool negative = false;
    // The one correctly rounded division of exact operands. The divisor is read as a double
    // while it is exact in one (up to 10^22): the same value, one 80-bit load less.
    Extended Value() const {
        const Extended m = static_cast<Extended>(mantissa);
        const Extended v = fraction == 0    ? m
                           : fraction <= 22 ? m / kExactDoublePowers[fraction]
                                            : m / kExactPowers[fraction];
        return negative ? -v : v;
    }
};

// The plain decimal (an optional "-", digits with an optional point) that begins at p, read as
// far as its shape goes: where it ends, with d set, or nullptr when the text read up to there
// is none (no digit, more than 19 significant digits or more than 27 behind the point).
inline const char* ScanPlainDecimal(const char* p, const char* const end, PlainDecimal& d) {
    const bool negative = p != end && *p == '-';
    p += negative;
    const char* const first = p;
    std::uint64_t mantissa = 0;
    const auto digits = [&] {
        const char* const from = p;
        for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
            mantissa = mantissa * 10 + digit;
        return static_cast<int>(p - from);
    };
    const int whole = digits();
    bool any = whole > 0;
    int fraction = 0;
    if (p != end && *p == '.') {
        ++p;
        any = true;
        fraction = digits();
    }
    if (!any || fraction > 27) return nullptr;
    if (whole + fraction > 19) {
        // Leading zeros are no significant digits, and add nothing to the mantissa; past 19 of
        // the others it has wrapped, but then the text is no plain decimal anyway.
        int zeros = 0;
        for (const char* z = first; z != p && (*z == '0' || *z == '.'); ++z) zeros += *z == '0';
        if (whole + fraction - zeros > 19) return nullptr;
    }
    d = {mantissa, fraction, negative};
    return p;
}

} // namespace qex
