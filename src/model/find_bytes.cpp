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
constexpr std::size_t kWideLanes = 32;

QEX_WIDE_INLINE __m256i LoadWide(const char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

QEX_WIDE_INLINE std::uint32_t MaskOf(__m256i hits) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits)); }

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

QEX_WIDE std::size_t FindBytesWide(const char* base, std::size_t& i, std::size_t end, std::string_view needle) {
    constexpr std::size_t npos = std::string_view::npos, w = kWideLanes;
    const std::size_t n = needle.size();
    const __m256i first = _mm256_set1_epi8(needle[0]), last = _mm256_set1_epi8(needle[n - 1]);
    for (; end - i >= 4 * w; i += 4 * w) {
        ReadAhead(base + i);
        ReadAhead(base + i + 2 * w);
        const __m256i a = WideHits(base + i, n, first, last), b = WideHits(base + i + w, n, first, last);
        const __m256i c = WideHits(base + i + 2 * w, n, first, last), d = WideHits(base + i + 3 * w, n, first, last);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
        if (_mm256_testz_si256(any, any)) continue;
        const std::uint64_t front = MaskOf(a) | static_cast<std::uint64_t>(MaskOf(b)) << w;
        if (const std::size_t found = FirstMatchOf(front, base, i, needle); found != npos) return found;
        const std::uint64_t back = MaskOf(c) | static_cast<std::uint64_t>(MaskOf(d)) << w;
        if (const std::size_t found = FirstMatchOf(back, base, i + 2 * w, needle); found != npos) return found;
    }
    for (; end - i >= w; i += w)
        if (const std::size_t found = FirstMatchOf(MaskOf(WideHits(base + i, n, first, last)), base, i, needle);
            found != npos)
            return found;
    return npos;
}

// The open needles' filters, with their first and last bytes.
struct EachFilters {
    __m256i first[kMaxEachNeedles], last[kMaxEachNeedles];
    std::size_t lastAt[kMaxEachNeedles];
};

QEX_WIDE_INLINE __m256i EachHits(const char* at, const EachFilters& f, std::size_t j) {
    return _mm256_and_si256(_mm256_cmpeq_epi8(LoadWide(at), f.first[j]),
                            _mm256_cmpeq_epi8(LoadWide(at + f.lastAt[j]), f.last[j]));
}

template <std::size_t N>
QEX_WIDE_INLINE __m256i AnyHits(const char* at, const EachFilters& f) {
    __m256i any = EachHits(at, f, 0);
    for (std::size_t j = 1; j < N; ++j) any = _mm256_or_si256(any, EachHits(at, f, j));
    return any;
}

// The first block at i + 32 k before stop that holds a candidate of one of the N filters; the
// first such place at or behind stop when none does. Two blocks at a time with one test.
template <std::size_t N>
QEX_WIDE std::size_t CandidateBlock(const char* base, std::size_t i, std::size_t stop, const EachFilters& f) {
    for (; i + kWideLanes < stop; i += 2 * kWideLanes) {
        ReadAhead(base + i);
        const __m256i a = AnyHits<N>(base + i, f), b = AnyHits<N>(base + i + kWideLanes, f);
        const __m256i any = _mm256_or_si256(a, b);
        if (!_mm256_testz_si256(any, any)) return _mm256_testz_si256(a, a) ? i + kWideLanes : i;
    }
    for (; i < stop; i += kWideLanes) {
        const __m256i a = AnyHits<N>(base + i, f);
        if (!_mm256_testz_si256(a, a)) return i;
    }
    return i;
}

using CandidateFinder = std::size_t (*)(const char*, std::size_t, std::size_t, const EachFilters&);
constexpr CandidateFinder kCandidateFinders[kMaxEachNeedles + 1] = {
    nullptr,           CandidateBlock<1>, CandidateBlock<2>, CandidateBlock<3>, CandidateBlock<4>,
    CandidateBlock<5>, CandidateBlock<6>, CandidateBlock<7>, CandidateBlock<8>};

// FindEach from i on, 32 places at a time while the loads stay in text: stops behind the first
// block in which an open needle is found, with that needle closed, or where the blocks end.
// counted, when given, grows by the blocks in front of the one where the scan stops.
QEX_WIDE std::size_t FindEachWide(std::string_view text, std::size_t i, std::span<const std::string_view> needles,
                                  std::span<std::size_t> found, std::size_t* open, std::size_t& count,
                                  ByteCount* counted) {
    EachFilters f;
    std::size_t reach = 0; // the most bytes a block's loads look at
    for (std::size_t j = 0; j < count; ++j) {
        const std::string_view needle = needles[open[j]];
        f.first[j] = _mm256_set1_epi8(needle.front());
        f.last[j] = _mm256_set1_epi8(needle.back());
        f.lastAt[j] = needle.size() - 1;
        reach = std::max(reach, kWideLanes + needle.size() - 1);
    }
    if (text.size() - i < reach) return i;
    const char* const base = text.data();
    const std::size_t stop = text.size() - reach + 1; // blocks begin in front of it
    const CandidateFinder next = kCandidateFinders[count];
    const auto countTo = [&](std::size_t to) {
        if (counted == nullptr) return;
        counted->count += CountByte(text.substr(counted->upTo, to - counted->upTo), counted->byte);
        counted->upTo = to;
    };
    // The count reads each stretch again while it is still in the first-level cache.
    constexpr std::size_t kCountStretch = 8192;
    for (;;) {
        const std::size_t ahead = counted ? std::min(stop, i + kCountStretch) : stop;
        i = next(base, i, ahead, f);
        if (i >= ahead) {
            countTo(i);
            if (ahead == stop) return i;
            continue;
        }
        countTo(i);
        __m256i any = EachHits(base + i, f, 0);
        for (std::size_t j = 1; j < count; ++j) any = _mm256_or_si256(any, EachHits(base + i, f, j));
        bool closed = false;
        for (std::uint32_t hits = MaskOf(any); hits != 0; hits &= hits - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(hits));
            for (std::size_t j = 0; j < count; ++j) {
                const std::string_view needle = needles[open[j]];
                if (found[open[j]] == std::string_view::npos &&
                    std::memcmp(base + at, needle.data(), needle.size()) == 0) {
                    found[open[j]] = at;
                    closed = true;
                }
            }
        }
        if (closed) {
            const auto isFound = [&](std::size_t k) { return found[k] != std::string_view::npos; };
            count = static_cast<std::size_t>(std::remove_if(open, open + count, isFound) - open);
            return i + kWideLanes;
        }
        i += kWideLanes;
    }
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

void FindEach(std::string_view text, std::span<const std::string_view> needles, std::span<std::size_t> found,
              ByteCount* counted) {
    constexpr std::size_t npos = std::string_view::npos;
    if (counted) counted->upTo = counted->count = 0;
    std::size_t open[kMaxEachNeedles], count = 0;
    for (std::size_t k = 0; k < needles.size(); ++k) {
        found[k] = npos;
        if (!needles[k].empty() && needles[k].size() <= text.size()) open[count++] = k;
    }
    if (!HasWideScan()) {
        for (std::size_t j = 0; j < count; ++j) found[open[j]] = FindBytes(text, 0, needles[open[j]]);
        return;
    }
    std::size_t i = 0;
    for (std::size_t before = count + 1; count > 1 && count < before;) {
        before = count;
        i = FindEachWide(text, i, needles, found, open, count, counted);
        counted = nullptr; // the first place is found, or the blocks end
    }
    if (count == 1) {
        found[open[0]] = FindBytes(text, i, needles[open[0]]);
        return;
    }
    // The places whose needles would pass the text's end in a block, one by one.
    for (; i < text.size() && count > 0; ++i) {
        for (std::size_t j = 0; j < count; ++j) {
            const std::string_view needle = needles[open[j]];
            if (found[open[j]] == npos && text.substr(i, needle.size()) == needle) found[open[j]] = i;
        }
    }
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
