// Altitudes of a measured track made usable: gaps and implausible values filled in.
#pragma once

#include <vector>

#include "analysis/profile_sample.h"

namespace qex {

inline constexpr double kLowestPlausibleAltitude = -500;  // [m] below: a fault of the receiver
inline constexpr double kHighestPlausibleAltitude = 9000; // [m] above: likewise

// Every altitude that is NaN or outside the plausible range is replaced by the altitude
// interpolated along the distance between its nearest usable neighbours (the nearest one
// alone before the first and after the last usable sample). False, with nothing changed,
// when no sample has a usable altitude.
bool FillMissingAltitudes(std::vector<ProfileSample>& samples);

} // namespace qex
