// Totals of the parsed profile as a redraw computes them.
#pragma once

#include "model/checked_math.h"
#include "model/profile_state.h"

namespace qex {

// Altitude change of one section [m]: Slope x (Length / 0.1), through the checked helpers.
inline Extended SectionRise(const SectionRecord& section) {
    return CheckedMul(section.Slope, CheckedDiv(section.Length, 0.1L));
}

// EndAltitude := StartAltitude + the sum of the rises, TotalDistance := the sum of the
// lengths, both summed in section order up to the first free slot.
void ComputeTotals(ProfileState& state);

} // namespace qex
