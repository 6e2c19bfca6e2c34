#include "model/route_short_points.h"

#include <immintrin.h>

#include <cstdint>

#include "model/forward_finder.h"

namespace qex {
namespace {

#define QEX_SHORT_POINTS_TARGET __attribute__((target("ssse3,bmi")))
#define QEX_SHORT_POINTS_INLINE QEX_SHORT_POINTS_TARGET inline __attribute__((always_inline))

constexpr std::size_t kBlock = 64;  // the bytes of a ForwardFinder::Window
constexpr std::size_t kBehind = 32; // bytes read behind the last block looked at

// For a value of `whole` digits, then (when fraction > 0) a point and `fraction` digits: the
// lanes that move its digits to the right end of 16, without the point; the lanes in front
// read zero.
struct Shuffles {
    alignas(16) std::uint8_t lanes[17][17][16];
};
constexpr Shuffles MakeShuffles() {
    Shuffles s{};
    for (int whole = 0; whole <= 16; ++whole)
        for (int fraction = 0; fraction <= 16; ++fraction)
            for (int j = 0; j < 16; ++j) {
                const int k = j - (16 - whole - fraction); // the digit that lands in lane j
                s.lanes[whole][fraction][j] =
                    k < 0 || whole + fraction > 16 ? 0x80 : static_cast<std::uint8_t>(k < whole ? k : k + 1);
            }
    return s;
}
constexpr Shuffles kShuffles = MakeShuffles();

QEX_SHORT_POINTS_INLINE __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The plain decimal of length bytes at p (1 to 16; the 16 bytes at p readable) as its digits:
// an optional "-", digits, and at most one point with digits on both sides. guess: the digits
// behind the point of the value read before, as a guess for this one; set to this one's.
QEX_SHORT_POINTS_INLINE bool ShortValue(const char* p, std::size_t length, std::size_t& guess, PlainDecimal& d) {
    // The sign is taken off in the register, on a branch: the load waits neither for the test
    // of the sign nor for a shift chosen by it.
    __m128i text = Load(p);
    const bool negative = *p == '-';
    if (negative) {
        text = _mm_srli_si128(text, 1);
        --length;
    }
    if (length == 0) return false;
    const auto points =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('.')))) & ((1u << length) - 1);
    // The point's place guessed as in the value before (as many digits behind it), and tested on
    // a branch: the shuffle then does not wait for the search of the point.
    std::size_t fraction = guess, whole = fraction == 0 ? length : length - fraction - 1;
    const bool guessed = fraction == 0 ? points == 0 : fraction + 1 < length && points == 1u << whole;
    if (!guessed) [[unlikely]] {
        whole = length;
        fraction = 0;
        if (points != 0) {
            whole = _tzcnt_u32(points);
            fraction = length - whole - 1;
            if ((points & (points - 1)) != 0 || whole == 0 || fraction == 0) return false;
        }
        guess = fraction;
    }
    const __m128i digits =
        _mm_shuffle_epi8(_mm_sub_epi8(text, _mm_set1_epi8('0')),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles.lanes[whole][fraction])));
    const __m128i nine = _mm_set1_epi8(9);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(digits, nine), nine)) != 0xFFFF) return false;
    // Pairs, fours and eights of digits: the two halves of the 16 lanes as numbers.
    const __m128i pairs =
        _mm_maddubs_epi16(digits, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i eights =
        _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
    const auto halves = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    d.mantissa = (halves & 0xFFFFFFFF) * 100000000 + (halves >> 32);
    d.fraction = static_cast<int>(fraction);
    d.negative = negative;
    return true;
}

// The next quote from the 64-byte block at block on, whose quotes not yet taken are bits: into
// q, the blocks behind looked at as needed, none behind lastBlock.
QEX_SHORT_POINTS_INLINE bool NextQuote(const char* t, std::size_t& block, std::uint64_t& bits, std::size_t lastBlock,
                                       std::size_t& q) {
    while (bits == 0) {
        block += kBlock;
        if (block > lastBlock) return false;
        bits = ForwardFinder::Window(t + block, '"');
    }
    q = block + _tzcnt_u64(bits);
    bits = _blsr_u64(bits);
    return true;
}

QEX_SHORT_POINTS_TARGET int Read(const char* t, std::size_t size, std::size_t& cur, std::size_t m, RouteRound* rounds,
                                 int max, std::size_t& yBegin) {
    if (cur > size || size - cur < kBlock + kBehind) return 0;
    const std::size_t lastBlock = size - kBehind - kBlock;
    std::size_t block = cur;
    std::uint64_t bits = ForwardFinder::Window(t + block, '"');
    int n = 0;
    std::size_t fractionX = 0, fractionY = 0;
    for (; n < max; ++n) {
        std::size_t openX, closeX, openY, closeY;
        if (!NextQuote(t, block, bits, lastBlock, openX) || !NextQuote(t, block, bits, lastBlock, closeX) ||
            !NextQuote(t, block, bits, lastBlock, openY) || !NextQuote(t, block, bits, lastBlock, closeY))
            break;
        // x: the first "x" from cur on, two bytes in front of the first quote.
        if (openX < cur + 2) break;
        const std::uint32_t xs = ForwardFinder::NearMask(t + cur, 'x');
        if (xs == 0 || _tzcnt_u32(xs) != openX - 2 - cur || openX - 2 > m) break;
        // y: the first "y" behind x's closing quote, one or two bytes behind it.
        if (openY < closeX + 3 || openY > closeX + 4 || t[openY - 2] != 'y' ||
            (openY == closeX + 4 && t[closeX + 1] == 'y'))
            break;
        RouteRound& round = rounds[n];
        if (closeX - openX - 2 > 15 || closeY - openY - 2 > 15 ||
            !ShortValue(t + openX + 1, closeX - openX - 1, fractionX, round.DigitsX) ||
            !ShortValue(t + openY + 1, closeY - openY - 1, fractionY, round.DigitsY))
            break;
        round.start = cur;
        round.next = round.reach = closeY + 1; // reach: no less than x plus the marker's length
        round.marker = false;
        round.digits = true;
        yBegin = openY + 1;
        cur = closeY + 1;
    }
    return n;
}

} // namespace

int ReadShortPoints(const char* t, std::size_t size, std::size_t& cur, std::size_t m, RouteRound* rounds, int max,
                    std::size_t& yBegin) {
    static const bool supported = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("bmi");
    return supported ? Read(t, size, cur, m, rounds, max, yBegin) : 0;
}

} // namespace qex
