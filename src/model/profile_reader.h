// The parse of a document that changes a little at a time: after an edit, only the pieces of
// the profile text and the rounds of the route that the edit reached are read again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/changed_span.h"
#include "model/profile_parser.h"
#include "model/profile_scan.h"

namespace qex {

// Gives exactly what ParseProfile gives on the same profile and document.
class ProfileReader {
public:
    // Reads the whole document and remembers its pieces and rounds.
    ParseReport Read(Profile& profile, std::string_view document);
    // Reads the document that `change` made of the one read last, keeping what lies outside
    // the change. Without a document read before, or with a change that does not fit it,
    // reads the whole document.
    ParseReport Reread(Profile& profile, std::string_view document, const ChangedSpan& change);

private:
    enum RoundFlag : std::uint8_t { kMarker = 1, kEndMarkerX = 2, kStepKnown = 4 };

    // The document up to its first "</profile>".
    std::string_view ProfileText(std::string_view document) const {
        return document.substr(0, std::min(profileEnd_, document.size()));
    }
    void ScanPieces(std::string_view t, std::size_t from, std::size_t counted, long line);
    // False when the change reached the end of the profile text in a way that needs a full scan.
    bool RescanPieces(std::string_view document, const ChangedSpan& change);
    // Scans the rounds again from where a change inside the block (block offsets) begins, up to
    // the first round that the change did not reach; without a change, all of them.
    void ScanRoute(std::string_view document, const std::optional<ChangedSpan>& blockChange);
    // False when the change moved or cut the block in a way that needs a full scan.
    bool RescanRoute(std::string_view document, const ChangedSpan& change);
    // Fills the profile from the pieces and rounds held.
    ParseReport Assemble(Profile& profile, std::string_view document);
    // The route lengths from the rounds held; false at a step that is no finite number, with
    // reading set.
    bool TallyRoute(Profile& profile, std::string_view document, ParseStop& reading);

    bool known_ = false;
    std::size_t documentSize_ = 0;

    // The profile text t: the document up to its first "</profile>" (npos: none).
    std::size_t profileEnd_ = 0;
    std::vector<ProfilePiece> pieces_;

    // The route block, the first "<top>" and "</top>" (npos: none), and its rounds.
    std::size_t top_ = 0, topEnd_ = 0;
    RouteBlockSpan block_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> reachMax_; // the furthest reach of this round and every one before
    std::vector<Extended> steps_;       // the step to the round's point, where known
    std::vector<std::uint8_t> flags_;
    std::size_t routeEnd_ = 0; // where the round after the last begins: the route ends there
    // The value whose conversion ended the route, in the block, and the round it is in.
    struct RouteStop {
        std::size_t start, begin, end;
    };
    std::optional<RouteStop> routeStop_;
};

} // namespace qex
