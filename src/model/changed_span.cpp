#include "model/changed_span.h"

#include <algorithm>

namespace qex {

void ChangeTracker::Inserted(std::size_t at, std::size_t count) {
    if (!span_) {
        span_ = ChangedSpan{at, at, at + count};
        return;
    }
    ChangedSpan& s = *span_;
    if (at > s.newEnd) {
        // The unchanged bytes between the span and the insertion join the span.
        s.oldEnd += at - s.newEnd;
        s.newEnd = at;
    }
    s.newEnd += count;
    s.from = std::min(s.from, at);
}

void ChangeTracker::Deleted(std::size_t at, std::size_t count) {
    if (!span_) {
        span_ = ChangedSpan{at, at + count, at};
        return;
    }
    ChangedSpan& s = *span_;
    const std::size_t end = at + count;
    if (end <= s.newEnd) {
        s.newEnd -= count;
    } else {
        // The deletion reaches past the span: the old bytes it took there join the span.
        s.oldEnd += end - s.newEnd;
        s.newEnd = at;
    }
    s.from = std::min(s.from, at);
}

std::optional<ChangedSpan> ChangeTracker::Take() {
    std::optional<ChangedSpan> taken = span_;
    span_.reset();
    return taken;
}

} // namespace qex
