// Smoothing of an altitude series along the distance, so that the sampling density does not
// decide how strongly a stretch is smoothed.
#pragma once

#include <span>
#include <vector>

#include "analysis/profile_sample.h"

namespace qex {

// Each altitude becomes the mean of the linearly interpolated profile over a window of width
// [m] centred on its distance. Near the two ends the window shrinks symmetrically, so the end
// altitudes stay and a straight stretch stays straight everywhere. width <= 0: unchanged.
// The samples' distances must be non-decreasing.
std::vector<ProfileSample> SmoothAlongDistance(std::span<const ProfileSample> samples, double width);

} // namespace qex
