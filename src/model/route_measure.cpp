#include "model/route_measure.h"

#include "model/checked_math.h"
#include "model/profile_scan.h"

namespace qex {

bool MeasureRoute(Profile& profile, std::string_view document, ParseStop* reading) {
    profile.CheckpointRouteLength.fill(0);
    RouteScanner scan(document, FindRouteBlock(document));
    ParseStop unused;
    ParseStop& last = reading ? *reading : unused;
    int k = 0;
    // The stretch is summed in a local and stored when it ends: an 80-bit value read back
    // right after its store waits for the store to complete.
    Extended length = 0, px = kEndMarker, py = kEndMarker;
    const auto store = [&] {
        if (k < kCheckpointEntries) profile.CheckpointRouteLength[k] = length;
    };
    RouteRound round;
    for (std::size_t cur = 0;; cur = round.next) {
        const RouteScanner::Outcome outcome = scan.Round(cur, round, last);
        if (outcome != RouteScanner::Outcome::Read) {
            store();
            return outcome == RouteScanner::Outcome::End;
        }
        if (round.marker) {
            store();
            ++k;
            length = 0;
            continue;
        }
        if (StepCounts(px == kEndMarker, k) && !AddStep(length, px, py, round.X, round.Y)) {
            store();
            return false;
        }
        px = round.X;
        py = round.Y;
    }
}

} // namespace qex
