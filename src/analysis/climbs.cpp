/*
 * Walks a profile line once from start to end and collects the rises that score high enough for a
 * category. FindClimbs looks for a foot, ClimbSummit finds where the rise from it ends, and
 * MakeClimb measures that stretch and drops it when it scores too low. The search then goes on
 * from the summit, so climbs never overlap beyond a shared point.
 */
#include "analysis/climbs.h"

#include <algorithm>

#include "analysis/steepest_stretch.h"

namespace qex::analysis {

std::string_view CategoryName(ClimbCategory category) {
    switch (category) {
    case ClimbCategory::Cat4: return "4";
    case ClimbCategory::Cat3: return "3";
    case ClimbCategory::Cat2: return "2";
    case ClimbCategory::Cat1: return "1";
    case ClimbCategory::HC: return "HC";
    }
    return "";
}

// Tested from the highest limit down, each limit belonging to its own category. 300 m gained over
// 5 km average 6 %, score 5000 x 6 = 30000 and give Cat3.
std::optional<ClimbCategory> CategoryForScore(double score) {
    if (score >= 80000) return ClimbCategory::HC;
    if (score >= 64000) return ClimbCategory::Cat1;
    if (score >= 32000) return ClimbCategory::Cat2;
    if (score >= 16000) return ClimbCategory::Cat3;
    if (score >= 8000) return ClimbCategory::Cat4;
    return std::nullopt;
}

namespace {

// Index of the summit of the climb that leaves `foot`, whose first section rises.
int ClimbSummit(ProfileLine line, int foot) {
    const int n = static_cast<int>(line.size());
    int summit = foot + 1;
    for (int j = summit + 1; j < n; ++j) {
        if (line[j].m > line[summit].m) {
            summit = j;
            continue;
        }
        // The allowed dip grows with the climb: after 500 m of gain a loss of 50 m ends it, while
        // up to 300 m of gain the limit is 30 m.
        const double gain = line[summit].m - line[foot].m;
        if (line[summit].m - line[j].m >= std::max(30.0, 0.1 * gain)) break;
    }
    return summit;
}

std::optional<Climb> MakeClimb(ProfileLine line, int foot, int summit) {
    Climb c;
    c.foot = foot;
    c.summit = summit;
    c.startKm = line[foot].km;
    c.endKm = line[summit].km;
    c.lengthKm = c.endKm - c.startKm;
    c.gainM = line[summit].m - line[foot].m;
    // Sections of negative length can fold a rise back over its foot: no gradient to score.
    if (!(c.lengthKm > 0)) return std::nullopt;
    c.avgSlope = c.gainM / (c.lengthKm * 10);
    // The length cancels out, so the score is in effect 100 times the gain, and 80 m is the least
    // that gets a category.
    const std::optional<ClimbCategory> category = CategoryForScore(c.lengthKm * 1000 * c.avgSlope);
    if (!category) return std::nullopt;
    c.category = *category;
    bool any = false;
    for (int i = foot; i < summit; ++i) {
        // A section without length has no gradient, though its rise still counts in gainM.
        if (line[i + 1].km == line[i].km) continue;
        const double g = Gradient(line[i], line[i + 1]);
        // The first gradient replaces the default 0 whatever its sign.
        if (!any || g > c.maxSlope) c.maxSlope = g;
        any = true;
    }
    // Both foot and summit belong to the stretch, hence the extra one.
    const std::size_t points = static_cast<std::size_t>(summit - foot + 1);
    if (const std::optional<Stretch> km = SteepestStretch(line.subspan(static_cast<std::size_t>(foot), points), 1))
        c.steepestKmSlope = km->gradient;
    return c;
}

} // namespace

std::vector<Climb> FindClimbs(ProfileLine line) {
    std::vector<Climb> climbs;
    const int n = static_cast<int>(line.size());
    int i = 0;
    while (i + 1 < n) {
        // Flat and falling sections lead to the foot: the last point before the road rises.
        if (!(line[i + 1].m > line[i].m)) {
            ++i;
            continue;
        }
        const int summit = ClimbSummit(line, i);
        if (std::optional<Climb> c = MakeClimb(line, i, summit)) climbs.push_back(*c);
        // Goes on from the summit even when nothing was listed, so rises within the dip that ended
        // this climb are still examined.
        i = summit;
    }
    return climbs;
}

} // namespace qex::analysis
