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
        if (p > text_.size() || needle_.size() > text_.size() - p) return npos;
        const void* hit = needle_.size() == 1
            ? std::memchr(text_.data() + p, needle_[0], text_.size() - p)
            : memmem(text_.data() + p, text_.size() - p, needle_.data(), needle_.size());
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : npos;
    }

    std::string_view text_;
    std::string_view needle_;
    std::size_t from_ = npos; // query position of the cached answer; npos: none yet
    std::size_t at_ = npos;
};

} // namespace qex
