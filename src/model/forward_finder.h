// Repeated forward searches for one needle in one text, linear in the text overall.
#pragma once

#include <cstring>
#include <string_view>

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
        const std::size_t last = size - len; // the last position where the needle fits
        auto matchesAt = [&](std::size_t i) { return std::memcmp(base + i + 1, needle_.data() + 1, len - 1) == 0; };
        // Attribute quotes and letters mostly lie a few bytes ahead: look there before paying
        // for a library call.
        std::size_t i = p;
        for (const std::size_t stop = last - p < 32 ? last + 1 : p + 32; i < stop; ++i)
            if (base[i] == needle_[0] && matchesAt(i)) return i;
        // Further on, a vectorised search for the first letter plus a compare: the needles
        // are short words whose first letter is not common in stage files.
        while (i <= last) {
            const void* hit = std::memchr(base + i, needle_[0], last + 1 - i);
            if (hit == nullptr) return npos;
            i = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
            if (matchesAt(i)) return i;
            ++i;
        }
        return npos;
    }

    std::string_view text_;
    std::string_view needle_;
    std::size_t from_ = npos; // query position of the cached answer; npos: none yet
    std::size_t at_ = npos;
};

} // namespace qex
