// A fast forward search for a short needle in a long text, as the parse does on every keystroke.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace qex {

// Offset of the first occurrence of needle in text at or after from; npos when there is none
// (or the needle is empty). Looks at 16 candidate places at a time, keeping those whose first
// and last bytes match, so that a needle whose first byte is common in the text costs no more
// than one whose first byte is rare.
std::size_t FindBytes(std::string_view text, std::size_t from, std::string_view needle);

// A byte that FindEach counts on its way: count is how often it occurs in text[0, upTo), upTo
// being at most the first place found (0 where the scan counts nothing, as on a processor
// without AVX2).
struct ByteCount {
    char byte = 0;
    std::size_t upTo = 0, count = 0;
};

// found[k] = FindBytes(text, 0, needles[k]) for every k, in one pass over text that ends where
// the last of them is found. At most kMaxEachNeedles needles.
inline constexpr std::size_t kMaxEachNeedles = 8;
void FindEach(std::string_view text, std::span<const std::string_view> needles, std::span<std::size_t> found,
              ByteCount* counted = nullptr);

// How often the byte c occurs in text, 16 places at a time.
std::size_t CountByte(std::string_view text, char c);

} // namespace qex
