// The first places of several needles in a long text, found in one pass over it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "model/line_breaks.h"

namespace qex {

// A byte that FindEach counts on its way: count is how often it occurs in text[0, upTo), upTo
// being at most the first place found (0 where the scan counts nothing, as on a processor
// without AVX2).
struct ByteCount {
    char byte = 0;
    std::size_t upTo = 0, count = 0;
};

// Every place of one of the needles, found on the way: places holds, in order, those that begin
// in text[0, upTo) (upTo 0 where the scan collects none, as on a processor without AVX2). At
// most kMaxPlaces; the scan collects no further then, upTo ending at the last.
struct EveryPlace {
    std::size_t needle = 0;
    std::vector<std::size_t> places;
    std::size_t upTo = 0;
    static constexpr std::size_t kMaxPlaces = 1 << 16;
};

// found[k] = FindBytes(text, 0, needles[k]) for every k, in one pass over text that ends where
// the last of them is found. At most kMaxEachNeedles needles.
inline constexpr std::size_t kMaxEachNeedles = 8;
// check, when given, holds the CR LF pairs of text[0, check->upTo) checked on the way, each
// stretch while it is still in the first-level cache (upTo 0 where the scan checks nothing).
// every, when given, collects the places of its needle on the way: the scan then ends where the
// last of the others is found.
void FindEach(std::string_view text, std::span<const std::string_view> needles, std::span<std::size_t> found,
              ByteCount* counted = nullptr, CrLfCheck* check = nullptr, EveryPlace* every = nullptr);

} // namespace qex
