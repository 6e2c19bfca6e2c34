#include "model/find_each.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/find_bytes.h"
#include "model/wide_scan.h"

namespace qex {
namespace {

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

// By the number of open needles; FindBytes looks for one alone unless pairs are checked.
using CandidateFinder = std::size_t (*)(const char*, std::size_t, std::size_t, const EachFilters&);
constexpr CandidateFinder kCandidateFinders[kMaxEachNeedles + 1] = {
    nullptr,           CandidateBlock<1>, CandidateBlock<2>, CandidateBlock<3>, CandidateBlock<4>,
    CandidateBlock<5>, CandidateBlock<6>, CandidateBlock<7>, CandidateBlock<8>};

// FindEach from i on, 32 places at a time while the loads stay in text: stops behind the first
// block in which an open needle is found first, with that needle closed (a collecting needle
// stays open), or where the blocks end: then firstFound is false.
// counted, when given, grows by the blocks in front of the one where the scan stops, and check
// by their pairs; every collects the places of its needle, which stays open until it is full.
QEX_WIDE std::size_t FindEachWide(std::string_view text, std::size_t i, std::span<const std::string_view> needles,
                                  std::span<std::size_t> found, std::size_t* open, std::size_t& count,
                                  ByteCount* counted, CrLfCheck* check, EveryPlace* every, bool& firstFound) {
    firstFound = false;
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
        if (counted != nullptr) {
            counted->count += CountByte(text.substr(counted->upTo, to - counted->upTo), counted->byte);
            counted->upTo = to;
        }
        if (check != nullptr) {
            check->crLfOnly = check->crLfOnly && CrLfPairsOnly(text, check->upTo, to);
            check->upTo = to;
        }
    };
    // The count and the check read each stretch again while it is still in the first-level
    // cache.
    constexpr std::size_t kCountStretch = 8192;
    for (;;) {
        const std::size_t ahead = counted || check ? std::min(stop, i + kCountStretch) : stop;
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
                const std::size_t k = open[j];
                const std::string_view needle = needles[k];
                const bool collects = every != nullptr && k == every->needle;
                if ((found[k] != std::string_view::npos && !collects) ||
                    std::memcmp(base + at, needle.data(), needle.size()) != 0)
                    continue;
                // A first place ends the round, so that the count stops in front of it.
                if (found[k] == std::string_view::npos) {
                    found[k] = at;
                    closed = true;
                }
                if (collects) {
                    every->places.push_back(at);
                    if (every->places.size() == EveryPlace::kMaxPlaces) {
                        every->upTo = at + 1;
                        every = nullptr; // full: the needle closes like the others
                    }
                }
            }
        }
        if (closed) {
            firstFound = true;
            const auto isFound = [&](std::size_t k) {
                return found[k] != std::string_view::npos && (every == nullptr || k != every->needle);
            };
            count = static_cast<std::size_t>(std::remove_if(open, open + count, isFound) - open);
            return i + kWideLanes;
        }
        i += kWideLanes;
    }
}

} // namespace

void FindEach(std::string_view text, std::span<const std::string_view> needles, std::span<std::size_t> found,
              ByteCount* counted, CrLfCheck* check, EveryPlace* every) {
    constexpr std::size_t npos = std::string_view::npos;
    if (counted) counted->upTo = counted->count = 0;
    if (check) *check = CrLfCheck{};
    if (every) {
        every->places.clear();
        every->upTo = 0;
    }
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
    // FindBytes looks for the last open needle, unless the scan checks pairs on its way. A
    // needle whose places are collected stays open: the scan ends when it alone is left.
    if (every && std::find(open, open + count, every->needle) == open + count) every = nullptr;
    const std::size_t alone = every || !check ? 1 : 0;
    for (bool firstFound = true; count > alone && firstFound;) {
        i = FindEachWide(text, i, needles, found, open, count, counted, check, every, firstFound);
        counted = nullptr;                              // the first place is found, or the blocks end
        if (every && every->upTo != 0) every = nullptr; // full
    }
    if (every) every->upTo = i;
    if (count == 1 && alone == 1) {
        // The needle of the collected places has its first place found already, unless it has
        // none in front of where the scan ended.
        if (found[open[0]] == npos) found[open[0]] = FindBytes(text, i, needles[open[0]]);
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

} // namespace qex
