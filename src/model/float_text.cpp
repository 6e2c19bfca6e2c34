// FloatToStr: the sixteen significant digits of a value, exactly, by integer arithmetic on its
// significand where that fits in 128 bits, else by the C library.
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/number_text.h"

namespace qex {
namespace {

__extension__ using u128 = unsigned __int128; // exact products of a significand and a power of ten

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// The first 16 significant digits of a finite magnitude > 0, cut off, as an integer in
// [10^15, 10^16), and e with magnitude = 0.d1d2... x 10^e.
struct Sixteen {
    std::uint64_t digits;
    int e;
};

// floor(m x 2^q x 10^s) for |s| <= 19; false when it does not fit the integer arithmetic.
bool ScaledFloor(std::uint64_t m, int q, int s, std::uint64_t& out) {
    u128 n;
    if (s >= 0) {
        n = static_cast<u128>(m) * kPow10[s];
        if (q >= 0) return false; // at least 2^63: never sixteen digits with s >= 0
        n = -q >= 128 ? 0 : n >> -q;
    } else {
        if (q >= 0) {
            if (q > 63) return false;
            n = static_cast<u128>(m) << q;
        } else {
            n = -q >= 64 ? 0 : m >> -q;
        }
        n /= kPow10[-s];
    }
    if (n >> 64) return false;
    out = static_cast<std::uint64_t>(n);
    return true;
}

// magnitude = m x 2^q with m's top bit set, read off the 80-bit format's fields: its significand
// is stored whole, leading bit included. Subnormals, rare, go through frexp.
void Split(Extended magnitude, std::uint64_t& m, int& exponent) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::uint16_t biased;
    std::memcpy(&m, bytes, sizeof m);
    std::memcpy(&biased, bytes + 8, sizeof biased);
    biased &= 0x7fff;
    if (biased != 0 && (m >> 63) != 0) {
        exponent = biased - 16382; // magnitude = (m / 2^64) x 2^exponent, as frexp gives it
        return;
    }
    const Extended fraction = std::frexp(magnitude, &exponent);
    m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
}

bool SixteenByIntegers(Extended magnitude, Sixteen& out) {
    std::uint64_t m = 0;
    int exponent = 0;
    Split(magnitude, m, exponent);
    const int q = exponent - 64;
    // floor(log10(magnitude)) lies within one of this estimate.
    int decimal = static_cast<int>(std::floor((exponent - 1) * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        const int s = 15 - decimal;
        if (s < -19 || s > 19) return false;
        std::uint64_t d = 0;
        if (!ScaledFloor(m, q, s, d)) return false;
        if (d >= kPow10[16]) {
            ++decimal;
        } else if (d < kPow10[15]) {
            --decimal;
        } else {
            out = {d, decimal + 1};
            return true;
        }
    }
    return false;
}

Sixteen SixteenByLibrary(Extended magnitude) {
    char buf[64];
    const int mode = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    std::snprintf(buf, sizeof buf, "%.15Le", magnitude);
    std::fesetround(mode);
    std::uint64_t d = static_cast<std::uint64_t>(buf[0] - '0');
    for (int i = 2; i < 17; ++i) d = d * 10 + static_cast<std::uint64_t>(buf[i] - '0');
    return {d, std::atoi(buf + 18) + 1};
}

constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

// The k digits of r, r < 10^k, into digits[0, k).
void Digits(std::uint64_t r, int k, char* digits) {
    char* at = digits + k;
    while (r >= 100) {
        at -= 2;
        std::memcpy(at, kPairs + 2 * (r % 100), 2);
        r /= 100;
    }
    if (r >= 10) {
        at -= 2;
        std::memcpy(at, kPairs + 2 * r, 2);
    } else {
        *--at = static_cast<char>('0' + r);
    }
}

// Rounds the sixteen digits to fifteen, half up, drops trailing zeros and writes the text.
void Write(std::string& out, bool negative, Sixteen sixteen) {
    std::uint64_t r = sixteen.digits / 10 + (sixteen.digits % 10 >= 5 ? 1 : 0);
    int e = sixteen.e;
    if (r == kPow10[15]) {
        r = kPow10[14];
        ++e;
    }
    // The trailing zeros off in halving steps: at most 14 of the 15 digits are zeros.
    int k = 15;
    for (const int zeros : {8, 4, 2, 1}) {
        if (r % kPow10[zeros] == 0) {
            r /= kPow10[zeros];
            k -= zeros;
        }
    }
    char digits[16];
    Digits(r, k, digits);

    // The longest text: sign, "0.", three zeros and 15 digits; or sign, 15 digits, a point and
    // "E-4951".
    char text[32];
    char* at = text;
    auto put = [&at](const char* from, int n) {
        std::memcpy(at, from, static_cast<std::size_t>(n));
        at += n;
    };
    if (negative) *at++ = '-';
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            put("0.000", 2 - e);
            put(digits, k);
        } else if (k <= e) {
            put(digits, k);
            std::memset(at, '0', static_cast<std::size_t>(e - k));
            at += e - k;
        } else {
            put(digits, e);
            *at++ = '.';
            put(digits + e, k - e);
        }
    } else {
        *at++ = digits[0];
        if (k > 1) {
            *at++ = '.';
            put(digits + 1, k - 1);
        }
        *at++ = 'E';
        if (e - 1 < 0) *at++ = '-';
        at = std::to_chars(at, text + sizeof text, std::abs(e - 1)).ptr;
    }
    out.append(text, at);
}

// False for 0, which is "0"; raises for an infinity or a NaN.
bool Magnitude(Extended value, Extended& magnitude) {
    if (value == 0) return false;
    if (std::isnan(value) || std::isinf(value)) throw Error(kInvalidOperation);
    magnitude = std::fabs(value);
    return true;
}

} // namespace

void AppendFloatText(std::string& out, Extended value) {
    Extended magnitude;
    if (!Magnitude(value, magnitude)) {
        out += '0';
        return;
    }
    Sixteen sixteen;
    if (!SixteenByIntegers(magnitude, sixteen)) sixteen = SixteenByLibrary(magnitude);
    Write(out, value < 0, sixteen);
}

std::string FloatToStr(Extended value) {
    std::string out;
    AppendFloatText(out, value);
    return out;
}

std::string FloatToStrByLibrary(Extended value) {
    Extended magnitude;
    if (!Magnitude(value, magnitude)) return "0";
    std::string out;
    Write(out, value < 0, SixteenByLibrary(magnitude));
    return out;
}

} // namespace qex
