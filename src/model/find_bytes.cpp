#include "model/find_bytes.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "model/wide_scan.h"

namespace qex {
namespace {

constexpr std::size_t kLanes = 16;
using Block = unsigned char __attribute__((vector_size(kLanes)));
using Mask = signed char __attribute__((vector_size(kLanes)));

// The copy lets a block start at any address, aligned or not.
Block Load(const char* at) {
    Block b;
    std::memcpy(&b, at, kLanes);
    return b;
}

Block Splat(char c) {
    Block b;
    for (std::size_t k = 0; k < kLanes; ++k) b[k] = static_cast<unsigned char>(c);
    return b;
}

// The 32-place scans, for processors that have them; each stops where fewer than 32 places are
// left, at i, for the 16-place code to finish.

// Candidates for a needle of n bytes at at + k: its first and last bytes match.
QEX_WIDE_INLINE __m256i WideHits(const char* at, std::size_t n, __m256i first, __m256i last) {
    return _mm256_and_si256(_mm256_cmpeq_epi8(LoadWide(at), first), _mm256_cmpeq_epi8(LoadWide(at + n - 1), last));
}

// The first candidate among the bits of hits (place k at at + k) whose middle matches too.
QEX_WIDE_INLINE std::size_t FirstMatchOf(std::uint64_t hits, const char* base, std::size_t at,
                                         std::string_view needle) {
    for (; hits != 0; hits &= hits - 1) {
        const std::size_t i = at + static_cast<std::size_t>(__builtin_ctzll(hits));
        if (std::memcmp(base + i + 1, needle.data() + 1, needle.size() - 2) == 0) return i;
    }
    return std::string_view::npos;
}

// The first round of four blocks from i on that holds a candidate, or where the rounds end: a
// loop without calls, which keeps its filters in registers.
QEX_WIDE std::size_t CandidateRound(const char* base, std::size_t i, std::size_t end, std::size_t n, __m256i first,
                                    __m256i last) {
    constexpr std::size_t w = kWideLanes;
    for (; end - i >= 4 * w; i += 4 * w) {
        ReadAhead(base + i);
        ReadAhead(base + i + 2 * w);
        const __m256i a = WideHits(base + i, n, first, last), b = WideHits(base + i + w, n, first, last);
        const __m256i c = WideHits(base + i + 2 * w, n, first, last), d = WideHits(base + i + 3 * w, n, first, last);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
        if (!_mm256_testz_si256(any, any)) return i;
    }
    return i;
}

QEX_WIDE std::size_t FindBytesWide(const char* base, std::size_t& at, std::size_t end, std::string_view needle) {
    constexpr std::size_t npos = std::string_view::npos, w = kWideLanes;
    const std::size_t n = needle.size();
    const __m256i first = _mm256_set1_epi8(needle[0]), last = _mm256_set1_epi8(needle[n - 1]);
    std::size_t i = at;
    for (; (i = CandidateRound(base, i, end, n, first, last), end - i >= 4 * w); i += 4 * w) {
        for (std::size_t block = i; block < i + 4 * w; block += 2 * w) {
            const std::uint64_t hits = MaskOf(WideHits(base + block, n, first, last)) |
                                       static_cast<std::uint64_t>(MaskOf(WideHits(base + block + w, n, first, last)))
                                           << w;
            if (const std::size_t found = FirstMatchOf(hits, base, block, needle); found != npos) return found;
        }
    }
    for (; end - i >= w; i += w)
        if (const std::size_t found = FirstMatchOf(MaskOf(WideHits(base + i, n, first, last)), base, i, needle);
            found != npos)
            return found;
    at = i;
    return npos;
}

QEX_WIDE_INLINE __m256i HitsOf(const char* at, __m256i wanted) { return _mm256_cmpeq_epi8(LoadWide(at), wanted); }

QEX_WIDE_INLINE std::size_t SumOfLanes(__m256i lanes) {
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    return static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                    _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
}

QEX_WIDE std::size_t CountByteWide(const char* base, std::size_t& at, std::size_t size, char c) {
    constexpr std::size_t w = kWideLanes;
    const __m256i wanted = _mm256_set1_epi8(c);
    std::size_t count = 0, i = at;
    // Rounds of four blocks, in each of which a lane counts at most 4 hits (a hit is all ones:
    // -1): 63 rounds before the lanes are summed.
    while (size - i >= 4 * w) {
        __m256i lanes = _mm256_setzero_si256();
        for (std::size_t rounds = std::min<std::size_t>((size - i) / (4 * w), 63); rounds > 0; --rounds, i += 4 * w) {
            ReadAhead(base + i);
            ReadAhead(base + i + 2 * w);
            const __m256i front = _mm256_add_epi8(HitsOf(base + i, wanted), HitsOf(base + i + w, wanted));
            const __m256i back = _mm256_add_epi8(HitsOf(base + i + 2 * w, wanted), HitsOf(base + i + 3 * w, wanted));
            lanes = _mm256_sub_epi8(lanes, _mm256_add_epi8(front, back));
        }
        count += SumOfLanes(lanes);
    }
    __m256i lanes = _mm256_setzero_si256();
    for (; size - i >= w; i += w) lanes = _mm256_sub_epi8(lanes, HitsOf(base + i, wanted));
    at = i;
    return count + SumOfLanes(lanes);
}

} // namespace

std::size_t FindBytes(std::string_view text, std::size_t from, std::string_view needle) {
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t size = text.size(), n = needle.size();
    if (n == 0 || from > size || n > size - from) return npos;
    const char* const base = text.data();
    if (n == 1) {
        const void* hit = std::memchr(base + from, needle[0], size - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
    }
    const auto matchesAt = [&](std::size_t i) { return std::memcmp(base + i + 1, needle.data() + 1, n - 2) == 0; };
    const std::size_t end = size - n + 1; // every start before end leaves room for the needle
    const Block first = Splat(needle[0]), last = Splat(needle[n - 1]);
    std::size_t i = from;
    if (HasWideScan())
        if (const std::size_t found = FindBytesWide(base, i, end, needle); found != npos) return found;
    const auto hitsAt = [&](std::size_t at) {
        return static_cast<Mask>((Load(base + at) == first) & (Load(base + at + n - 1) == last));
    };
    const auto any = [](Mask m) {
        std::uint64_t halves[2];
        std::memcpy(halves, &m, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    };
    const auto firstMatch = [&](std::size_t at, Mask hits) {
        for (std::size_t k = 0; k < kLanes; ++k)
            if (hits[k] && matchesAt(at + k)) return at + k;
        return npos;
    };
    // Four blocks per round with one test for all of them: candidates are rare.
    for (; end - i >= 4 * kLanes; i += 4 * kLanes) {
        const Mask a = hitsAt(i), b = hitsAt(i + kLanes), c = hitsAt(i + 2 * kLanes), d = hitsAt(i + 3 * kLanes);
        if (!any(a | b | c | d)) continue;
        for (const auto& [at, hits] :
             {std::pair{i, a}, std::pair{i + kLanes, b}, std::pair{i + 2 * kLanes, c}, std::pair{i + 3 * kLanes, d}}) {
            if (const std::size_t found = firstMatch(at, hits); found != npos) return found;
        }
    }
    for (; end - i >= kLanes; i += kLanes) {
        if (const std::size_t found = firstMatch(i, hitsAt(i)); found != npos) return found;
    }
    for (; i < end; ++i)
        if (base[i] == needle[0] && base[i + n - 1] == needle[n - 1] && matchesAt(i)) return i;
    return npos;
}

std::size_t CountByte(std::string_view text, char c) {
    const char* const base = text.data();
    const std::size_t size = text.size();
    const Block wanted = Splat(c);
    std::size_t i = 0, count = HasWideScan() ? CountByteWide(base, i, size, c) : 0;
    // Each lane counts up to 255 hits before the lanes are summed.
    while (size - i >= kLanes) {
        Block lanes{};
        for (std::size_t rounds = std::min<std::size_t>((size - i) / kLanes, 255); rounds > 0; --rounds, i += kLanes)
            lanes -= static_cast<Block>(Load(base + i) == wanted); // a hit is all ones: -1
        for (std::size_t k = 0; k < kLanes; ++k) count += lanes[k];
    }
    for (; i < size; ++i) count += base[i] == c;
    return count;
}

} // namespace qex
