// The key figures of a profile line, as the statistics panel and `qex-profiler-cli stats` show them.
#pragma once

#include <vector>

#include "analysis/climbs.h"
#include "analysis/profile_point.h"
#include "analysis/steepest_stretch.h"

namespace qex::analysis {

struct ProfileStatistics {
    double lengthKm = 0; // end distance minus start distance
    double startM = 0, endM = 0;
    double ascentM = 0;   // sum of the rises
    double descentM = 0;  // sum of the falls, positive
    ProfilePoint highest; // the first where several are equally high
    ProfilePoint lowest;  // the first where several are equally low
    double maxSlope = 0;  // [percent] steepest section up; 0 without a section of non-zero length
    double minSlope = 0;  // [percent] steepest section down (the smallest gradient)
    std::optional<Stretch> steepestKm;   // none on a line shorter than 1 km
    std::optional<Stretch> steepest500m; // none on a line shorter than 500 m
    std::vector<Climb> climbs;
};

// line holds at least the start point.
ProfileStatistics ComputeStatistics(ProfileLine line);

} // namespace qex::analysis
