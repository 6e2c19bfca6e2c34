/*
 * Gathers altitude extremes, ascent, descent and section gradients in one pass over neighbouring
 * points, then has SteepestStretch and FindClimbs read the same line; an empty line returns the
 * defaults.
 */
#include "analysis/profile_statistics.h"

namespace qex::analysis {

ProfileStatistics ComputeStatistics(ProfileLine line) {
    ProfileStatistics s;
    if (line.empty()) return s;
    s.startM = line.front().m;
    s.endM = line.back().m;
    s.lengthKm = line.back().km - line.front().km;
    s.highest = s.lowest = line.front();
    bool sloped = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const ProfilePoint& a = line[i - 1];
        const ProfilePoint& b = line[i];
        if (b.m > a.m)
            s.ascentM += b.m - a.m;
        else
            s.descentM += a.m - b.m;
        if (b.m > s.highest.m) s.highest = b;
        if (b.m < s.lowest.m) s.lowest = b;
        // A section of no length has no gradient (and no rise).
        if (b.km == a.km) continue;
        const double g = Gradient(a, b);
        // The first section with length sets both slopes whatever its sign, so a line that only
        // falls gets a negative maxSlope, not the default 0.
        if (!sloped || g > s.maxSlope) s.maxSlope = g;
        if (!sloped || g < s.minSlope) s.minSlope = g;
        sloped = true;
    }
    s.steepestKm = SteepestStretch(line, 1);
    s.steepest500m = SteepestStretch(line, 0.5);
    s.climbs = FindClimbs(line);
    return s;
}

} // namespace qex::analysis
