// Repeated forward searches for one needle in one text, linear in the text overall.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/find_bytes.h"

namespace qex {

// Answers "first occurrence at or after p" and remembers the answer, so that a run of
// queries with growing p scans each byte of the text about once.
class ForwardFinder {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    ForwardFinder(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}
    // The same, with the needle's first place in text already known (npos: nowhere).
    ForwardFinder(std::string_view text, std::string_view needle, std::size_t first)
        : text_(text), needle_(needle), from_(0), at_(first) {}

    static constexpr std::size_t kNear = 32;
    // Bit k set where at[k] == c, for k < kNear.
    static std::uint32_t NearMask(const char* at, char c) {
        const __m128i wanted = _mm_set1_epi8(c);
        const auto half = [&](const char* from) {
            return static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), wanted)));
        };
        return half(at) | half(at + 16) << 16;
    }

    // The same for the 64 bytes at at.
    static std::uint64_t Window(const char* at, char c) {
        return NearMask(at, c) | static_cast<std::uint64_t>(NearMask(at + kNear, c)) << kNear;
    }

    std::size_t Next(std::size_t p) {
        if (p >= from_ && (at_ == npos || p <= at_)) return at_;
        from_ = p;
        at_ = Search(p);
        return at_;
    }

private:
    std::size_t Search(std::size_t p) const {
        const std::size_t size = text_.size(), len = needle_.size();
        if (len == 0 || p > size || len > size - p) return npos;
        const char* const base = text_.data();
        auto matchesAt = [&](std::size_t i) {
            return len == 1 || std::memcmp(base + i + 1, needle_.data() + 1, len - 1) == 0;
        };
        // Attribute quotes, letters and words mostly lie a few bytes ahead: one look at the next
        // 64 bytes, at the places where the needle's first and last bytes both match, before
        // paying for a call.
        const std::size_t last = size - len; // the last position where the needle fits
        if (last - p < kWindow) {
            for (std::size_t i = p; i <= last; ++i)
                if (base[i] == needle_[0] && matchesAt(i)) return i;
            return npos;
        }
        std::uint64_t hits = Window(base + p, needle_[0]);
        if (len > 1) hits &= Window(base + p + len - 1, needle_[len - 1]);
        for (; hits != 0; hits &= hits - 1) {
            const std::size_t i = p + static_cast<std::size_t>(__builtin_ctzll(hits));
            if (matchesAt(i)) return i;
        }
        return FindBytes(text_, p + kWindow, needle_);
    }

    static constexpr std::size_t kWindow = 64;

    std::string_view text_;
    std::string_view needle_;
    std::size_t from_ = npos; // query position of the cached answer; npos: none yet
    std::size_t at_ = npos;
};

} // namespace qex
