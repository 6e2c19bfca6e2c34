// Smoothing of an altitude series along the distance, so that the sampling density does not
// decide how strongly a stretch is smoothed.
#pragma once

#include <span>
#include <vector>

#include "analysis/profile_sample.h"

namespace qex {

// Passes of the window mean: three make the weights nearly a bell curve, which takes out
// far more noise than one pass at the same cost to corners.
inline constexpr int kSmoothingPasses = 3;

// In each pass every altitude becomes the mean of the linearly interpolated profile over a
// window 2 x width [m] wide centred on its distance, so that the weights of the three
// passes have a standard deviation of width. Near the two ends the window shrinks
// symmetrically, so the end altitudes stay and a straight stretch stays straight everywhere.
// width <= 0: unchanged. The samples' distances must be non-decreasing.
std::vector<ProfileSample> SmoothAlongDistance(std::span<const ProfileSample> samples, double width);

// The same where the samples stand, their room taken for every second pass (a track of a
// million points then needs one series of room more, not two).
void SmoothInPlaceAlongDistance(std::vector<ProfileSample>& samples, double width);

} // namespace qex
