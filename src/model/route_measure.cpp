/*
 * Takes the rounds of the route block in order and adds each counted step to the stretch whose
 * index is the number of markers passed so far.
 */
#include "model/route_measure.h"

#include "model/checked_math.h"
#include "model/profile_scan.h"

namespace qex {

void MeasureRoute(Profile& profile, std::string_view document, ParseStop* reading) {
    profile.CheckpointRouteLength.fill(0);
    RouteScanner scan(document, FindRouteBlock(document));
    ParseStop unused;
    ParseStop& last = reading ? *reading : unused;
    int k = 0;
    // The end marker stands for "no point yet", so the first point only opens a step. A marker
    // round leaves px and py alone: with points A, B, a marker and C, the step A-B goes to stretch
    // 0 and B-C to stretch 1.
    Extended px = kEndMarker, py = kEndMarker;
    RouteRound round;
    for (std::size_t cur = 0; scan.Round(cur, round, last); cur = round.next) {
        if (round.marker) {
            ++k;
            continue;
        }
        if (StepCounts(px == kEndMarker, k)) {
            profile.CheckpointRouteLength[k] =
                CheckedAdd(profile.CheckpointRouteLength[k], StepLength(px, py, round.X, round.Y));
        }
        px = round.X;
        py = round.Y;
    }
}

} // namespace qex
