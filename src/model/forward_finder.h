// Repeated forward searches for one needle in one text, linear in the text overall.
#pragma once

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
        const char first = needle_[0];
        auto matchesAt = [&](std::size_t i) {
            return len == 1 || std::memcmp(base + i + 1, needle_.data() + 1, len - 1) == 0;
        };
        // Attribute quotes and letters mostly lie a few bytes ahead: look there before paying
        // for a call.
        const std::size_t last = size - len; // the last position where the needle fits
        std::size_t i = p;
        for (const std::size_t stop = last - p < 32 ? last + 1 : p + 32; i < stop; ++i)
            if (base[i] == first && matchesAt(i)) return i;
        return FindBytes(text_, i, needle_);
    }

    std::string_view text_;
    std::string_view needle_;
    std::size_t from_ = npos; // query position of the cached answer; npos: none yet
    std::size_t at_ = npos;
};

} // namespace qex
