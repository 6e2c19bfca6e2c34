/*
 * Walks the section table once and stores both totals only after the checked sums have gone
 * through, so a fault on the way leaves the earlier totals standing.
 */
#include "model/profile_totals.h"

#include "model/checked_math.h"

namespace qex {

void ComputeTotals(ProfileState& state) {
    Extended distance = 0, rise = 0;
    for (int i = 0; i < kMaxSections && !IsFree(state.SectionTable[i]); ++i) {
        distance = CheckedAdd(distance, state.SectionTable[i].Length);
        rise = CheckedAdd(rise, SectionRise(state.SectionTable[i]));
    }
    state.EndAltitude = CheckedAdd(state.StartAltitude, rise);
    state.TotalDistance = distance;
}

} // namespace qex
