// The climbs of a profile line and their categories, as a race book lists them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/profile_point.h"

namespace qex::analysis {

enum class ClimbCategory { Cat4, Cat3, Cat2, Cat1, HC };

// "4", "3", "2", "1" or "HC".
std::string_view CategoryName(ClimbCategory category);

// Category of a climb scored length [m] x average gradient [percent]; none below 8,000.
std::optional<ClimbCategory> CategoryForScore(double score);

struct Climb {
    int foot = 0;   // index of the low point it starts from
    int summit = 0; // index of the summit it ends on
    double startKm = 0, endKm = 0;
    double lengthKm = 0;
    double gainM = 0;    // summit altitude minus foot altitude
    double avgSlope = 0; // [percent] gain over length
    double maxSlope = 0; // [percent] steepest section between foot and summit
    std::optional<double> steepestKmSlope; // [percent] steepest kilometre; none for a climb shorter than 1 km
    ClimbCategory category = ClimbCategory::Cat4;
    bool operator==(const Climb&) const = default;
};

// A climb runs from a low point to the following summit. A dip on the way that loses less
// than max(30 m, 10 % of the gain up to it) does not end it; flat sections at its foot are
// not part of it. Only climbs that reach category 4 are listed, in profile order.
std::vector<Climb> FindClimbs(ProfileLine line);

} // namespace qex::analysis
