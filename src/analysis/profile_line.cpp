/*
 * Turns the profile's cumulative table into plain double points, asking for both columns up to the
 * last section before reading any of them.
 */
#include "analysis/profile_line.h"

#include <cmath>

namespace qex::analysis {
namespace {

double Narrow(Extended v) {
    const double d = static_cast<double>(v);
    if (!std::isfinite(d)) throw Error(kOverflow);
    return d;
}

} // namespace

void FillProfileLine(const Profile& profile, std::vector<ProfilePoint>& out) {
    const CumulativeTable& table = profile.Cumulative;
    out.clear();
    // An empty table has no last index to ask for; the line is then the start point alone.
    if (table.Count > 0) {
        table.Distances.Require(table.Count - 1);
        table.PlotAltitudes.Require(table.Count - 1);
    }
    out.push_back({0, Narrow(profile.StartAltitude)});
    for (const SectionFigures& s : table.Used()) out.push_back({Narrow(s.EndDistance), Narrow(s.PlotAltitude)});
}

} // namespace qex::analysis
