// The parsed profile as a line of points for the figures read off it.
#pragma once

#include <vector>

#include "analysis/profile_point.h"
#include "model/profile.h"

namespace qex::analysis {

// The start point, then each section's end as the chart draws it, read from the profile's
// cumulative table into out (its storage reused). Raises qex::Error where the table's
// distances or plotted altitudes fault, and for figures beyond the range of a double.
void FillProfileLine(const Profile& profile, std::vector<ProfilePoint>& out);

inline std::vector<ProfilePoint> ProfileLineOf(const Profile& profile) {
    std::vector<ProfilePoint> line;
    FillProfileLine(profile, line);
    return line;
}

} // namespace qex::analysis
