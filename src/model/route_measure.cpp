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
    Extended px = kEndMarker, py = kEndMarker;
    RouteRound round;
    for (std::size_t cur = 0;; cur = round.next) {
        const RouteScanner::Outcome outcome = scan.Round(cur, round, last);
        if (outcome != RouteScanner::Outcome::Read) return outcome == RouteScanner::Outcome::End;
        if (round.marker) {
            ++k;
            continue;
        }
        if (StepCounts(px == kEndMarker, k) && !AddStep(profile.CheckpointRouteLength[k], px, py, round.X, round.Y))
            return false;
        px = round.X;
        py = round.Y;
    }
}

} // namespace qex
