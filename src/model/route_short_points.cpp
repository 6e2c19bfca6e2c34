#include "model/route_short_points.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

namespace qex {
namespace {

#define QEX_SHORT_POINTS_TARGET __attribute__((target("ssse3,bmi,popcnt")))
#define QEX_SHORT_POINTS_INLINE QEX_SHORT_POINTS_TARGET inline __attribute__((always_inline))

constexpr std::size_t kBlock = 64;
constexpr std::size_t kBlocksPerStretch = 48; // about 64 points
constexpr std::size_t kBehind = 32;           // bytes read behind a stretch
constexpr std::size_t kUsualPointBytes = 44;  // `    <point x="1019.23" y="995.12" />` and its line break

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

QEX_SHORT_POINTS_INLINE std::uint32_t Mask32(const char* at, char c) {
    const __m128i wanted = _mm_set1_epi8(c);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(at), wanted))) |
           static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(at + 16), wanted))) << 16;
}

// The places of the quotes in the blocks at t, counted from t, in order; out has room for 8
// more than the blocks' bytes.
QEX_SHORT_POINTS_TARGET std::size_t ListQuotes(const char* t, std::size_t blocks, std::uint32_t* out) {
    std::size_t n = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const char* const at = t + b * kBlock;
        std::uint64_t bits = Mask32(at, '"') | static_cast<std::uint64_t>(Mask32(at + 32, '"')) << 32;
        const auto count = static_cast<std::size_t>(_mm_popcnt_u64(bits));
        const auto base = static_cast<std::uint32_t>(b * kBlock);
        // Eight places are written whatever the count, without a branch per quote; those past
        // the count are overwritten by the next block's.
        for (std::size_t i = 0; i < 8; ++i) {
            out[n + i] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
            bits = _blsr_u64(bits);
        }
        for (std::size_t i = 8; i < count; ++i) {
            out[n + i] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
            bits = _blsr_u64(bits);
        }
        n += count;
    }
    return n;
}

// The plain decimal of length bytes at p (1 to 16; the 16 bytes at p readable) as its digits:
// an optional "-", digits, and at most one point with digits on both sides.
QEX_SHORT_POINTS_INLINE bool ShortValue(const char* p, std::size_t length, PlainDecimal& d) {
    const bool negative = *p == '-';
    p += negative;
    length -= negative;
    if (length == 0) return false;
    const __m128i text = Load(p);
    const auto points =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('.')))) & ((1u << length) - 1);
    std::size_t whole = length, fraction = 0;
    if (points != 0) {
        whole = _tzcnt_u32(points);
        fraction = length - whole - 1;
        if ((points & (points - 1)) != 0 || whole == 0 || fraction == 0) return false;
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

QEX_SHORT_POINTS_TARGET int Read(const char* t, std::size_t size, std::size_t& cur, std::size_t m, RouteRound* rounds,
                                 int max, std::size_t& yBegin) {
    std::uint32_t quotes[kBlocksPerStretch * kBlock + 8];
    int n = 0;
    while (n < max && cur <= size && size - cur >= kBlock + kBehind) {
        // About the bytes the points still wanted take in the usual shape.
        const std::size_t wanted = (static_cast<std::size_t>(max - n) * kUsualPointBytes + kBlock - 1) / kBlock;
        const std::size_t base = cur, blocks = std::min({kBlocksPerStretch, wanted, (size - cur - kBehind) / kBlock});
        const std::size_t listed = ListQuotes(t + base, blocks, quotes);
        const int before = n;
        std::size_t q = 0;
        for (; n < max && q + 4 <= listed; ++n, q += 4) {
            const std::size_t openX = base + quotes[q], closeX = base + quotes[q + 1], openY = base + quotes[q + 2],
                              closeY = base + quotes[q + 3];
            // x: the first "x" from cur on, two bytes in front of the first quote.
            if (openX < cur + 2) return n;
            const std::uint32_t xs = Mask32(t + cur, 'x');
            if (xs == 0 || _tzcnt_u32(xs) != openX - 2 - cur || openX - 2 > m) return n;
            // y: the first "y" behind x's closing quote, one or two bytes behind it.
            if (openY < closeX + 3 || openY > closeX + 4 || t[openY - 2] != 'y' ||
                (openY == closeX + 4 && t[closeX + 1] == 'y'))
                return n;
            RouteRound& round = rounds[n];
            if (closeX - openX - 2 > 15 || closeY - openY - 2 > 15 ||
                !ShortValue(t + openX + 1, closeX - openX - 1, round.DigitsX) ||
                !ShortValue(t + openY + 1, closeY - openY - 1, round.DigitsY))
                return n;
            round.start = cur;
            round.next = round.reach = closeY + 1; // reach: no less than x plus the marker's length
            round.marker = false;
            round.digits = true;
            yBegin = openY + 1;
            cur = closeY + 1;
        }
        // The list ran out: the next stretch begins at cur; a point that fills a whole stretch
        // has no usual shape.
        if (n == before) break;
    }
    return n;
}

} // namespace

int ReadShortPoints(const char* t, std::size_t size, std::size_t& cur, std::size_t m, RouteRound* rounds, int max,
                    std::size_t& yBegin) {
    static const bool supported =
        __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    return supported ? Read(t, size, cur, m, rounds, max, yBegin) : 0;
}

} // namespace qex
