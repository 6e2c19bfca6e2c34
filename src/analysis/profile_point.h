// A point of the profile line: a distance from the stage start and the altitude there.
#pragma once

#include <span>

namespace qex::analysis {

struct ProfilePoint {
    double km = 0; // [km] from the stage start
    double m = 0;  // [m] altitude
    bool operator==(const ProfilePoint&) const = default;
};

// The profile line: the start point, then the end point of each section in order.
using ProfileLine = std::span<const ProfilePoint>;

// Gradient [percent] from a to b; the caller makes sure the distances differ.
inline double Gradient(const ProfilePoint& a, const ProfilePoint& b) { return (b.m - a.m) / ((b.km - a.km) * 10); }

} // namespace qex::analysis
