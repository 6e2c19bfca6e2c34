// Altitude faults of a receiver found and repaired: spikes, steps without horizontal progress
// and stretches steeper than any road, which smoothing would turn into walls of several 100 %.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/profile_sample.h"

namespace qex {

inline constexpr double kSteepestRoad = 0.30;  // steepest plausible gradient of a road (30 %)
inline constexpr double kAltitudeNoise = 15;   // [m] change allowed besides, for a receiver's noise

// A change of altitude between two samples is plausible when it is at most kAltitudeNoise +
// kSteepestRoad x the distance between them: a real wall (25 % over 300 m) is, a jump of 92 m
// within 10 m is not. The longest stretch whose every step is plausible is trusted. Walking
// from its start to both ends, a sample is kept when its change from the last sample kept is
// plausible; every other sample is filled in as FillMissingAltitudes fills a missing one
// (interpolated along the distance between the kept samples around it). So a
// spike is cut off, a step at the start (an altimeter still calibrating) takes the level of the
// rest, and a step within the track becomes a ramp of the steepest plausible gradient.
// The distances must be non-decreasing, the altitudes usable (filled first). Returns the number of samples replaced.
std::size_t RepairAltitudeFaults(std::vector<ProfileSample>& samples);

} // namespace qex
