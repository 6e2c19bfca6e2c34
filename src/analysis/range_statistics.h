// Figures of a stretch of the profile between two distances: the range read-out of the chart.
#pragma once

#include "analysis/profile_point.h"

namespace qex::analysis {

struct RangeFigures {
    double fromKm = 0;       // [km] the range's start, inside the profile
    double toKm = 0;         // [km] its end, not before fromKm
    double gainM = 0;        // [m] climbed in it
    double lossM = 0;        // [m] descended in it
    double averageSlope = 0; // [percent] altitude change over the range's length; 0 for no length
    double maxSlope = 0;     // [percent] of the steepest section that reaches into it; 0 for none
    double LengthKm() const { return toKm - fromKm; }
};

// The range between a and b, in either order, cut to the profile's extent (nothing of an
// empty line).
RangeFigures RangeStatistics(ProfileLine line, double a, double b);

} // namespace qex::analysis
