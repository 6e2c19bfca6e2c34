// The part of a text that edits changed: everything before and behind it stayed as it was.
#pragma once

#include <cstddef>
#include <optional>

namespace qex {

// Bytes [from, oldEnd) of the text as it was became bytes [from, newEnd) of the text as it is;
// the bytes before from and the bytes behind the two ends are the same in both.
struct ChangedSpan {
    std::size_t from = 0;
    std::size_t oldEnd = 0;
    std::size_t newEnd = 0;
};

// Gathers the insertions and deletions made to a text, in the order made, into one span.
class ChangeTracker {
public:
    void Inserted(std::size_t at, std::size_t count);
    void Deleted(std::size_t at, std::size_t count);
    // The span since the last Take (none when nothing was changed), and a fresh start.
    std::optional<ChangedSpan> Take();
    const std::optional<ChangedSpan>& span() const { return span_; }

private:
    std::optional<ChangedSpan> span_;
};

} // namespace qex
