// Whether an edit of the document can have changed the route map, so that a keystroke in the
// profile costs the map nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/route_map.h"
#include "model/changed_span.h"

namespace qex::analysis {

// The map reads from the first "<top>" to the end of the document (and the first "</top>"), so
// an edit wholly in front of that tag leaves the map as it is unless it makes a tag of its own.
class RouteWatch {
public:
    // After route was read from document.
    void Read(std::string_view document, const RouteMap& route);
    // After document was made by change of the one read or watched last: true when the route must
    // be read again; otherwise the place of the block follows the edit.
    bool Changed(std::string_view document, const ChangedSpan& change);
    // A route has been read.
    bool Known() const { return known_; }

private:
    bool known_ = false;
    std::size_t top_ = std::string_view::npos; // the first "<top>"
    bool always_ = false; // every edit may change the map: its words name a line, or an end tag stands first
};

} // namespace qex::analysis
