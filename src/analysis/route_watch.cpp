#include "analysis/route_watch.h"

#include <algorithm>

#include "model/find_bytes.h"
#include "model/profile_scan.h"

namespace qex::analysis {

void RouteWatch::Read(std::string_view document, const RouteMap& route) {
    known_ = true;
    top_ = FindBytes(document, 0, kTopTag);
    // A stray "</top>" in front of the block ends it wherever it is; such a stage is read anew.
    always_ = route.fault == RouteFault::NotANumber ||
              FindBytes(document.substr(0, top_), 0, kTopEndTag) != std::string_view::npos;
}

bool RouteWatch::Changed(std::string_view document, const ChangedSpan& change) {
    if (!known_ || top_ == std::string_view::npos || always_ || change.oldEnd > top_) return true;
    // The new text with the tags' length less one on either side holds every tag the edit made;
    // the block's own tag follows it.
    const std::size_t top = top_ - change.oldEnd + change.newEnd;
    const std::size_t reach = kTopEndTag.size() - 1;
    const std::size_t from = change.from > reach ? change.from - reach : 0;
    const std::string_view around = document.substr(from, std::min(document.size(), change.newEnd + reach) - from);
    if (std::min(FindBytes(around, 0, kTopTag), FindBytes(around, 0, kTopEndTag)) < top - from) return true;
    top_ = top;
    return false;
}

} // namespace qex::analysis
