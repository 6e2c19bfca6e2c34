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
        // The needles are short words whose first letter is not common in stage files, so a
        // vectorised byte search plus a compare beats a general substring search here.
        const char* const end = text_.data() + text_.size();
        // Attribute quotes and letters mostly lie a few bytes ahead: look there before
        // paying for a library call.
        const char* near = text_.data() + p;
        for (const char* stop = near + 32 < end ? near + 32 : end; near < stop; ++near) {
            if (*near == needle_[0] && near + needle_.size() <= end &&
                std::memcmp(near + 1, needle_.data() + 1, needle_.size() - 1) == 0)
                return static_cast<std::size_t>(near - text_.data());
        }
        for (const char* at = near; at + needle_.size() <= end; ++at) {
            at = static_cast<const char*>(std::memchr(at, needle_[0], static_cast<std::size_t>(end - at)));
            if (at == nullptr || at + needle_.size() > end) return npos;
            if (std::memcmp(at + 1, needle_.data() + 1, needle_.size() - 1) == 0)
                return static_cast<std::size_t>(at - text_.data());
        }
        return npos;
    }

    std::string_view text_;
    std::string_view needle_;
    std::size_t from_ = npos; // query position of the cached answer; npos: none yet
    std::size_t at_ = npos;
};

} // namespace qex
