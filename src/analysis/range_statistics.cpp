/*
 * Measures the stretch between two distances by clipping each section to it and interpolating the
 * altitude at the cut ends.
 */
#include "analysis/range_statistics.h"

#include <algorithm>
#include <limits>

namespace qex::analysis {
namespace {

// Altitude at km on the section from p to q (p.km < q.km).
double AltitudeAt(const ProfilePoint& p, const ProfilePoint& q, double km) {
    return p.m + (q.m - p.m) * ((km - p.km) / (q.km - p.km));
}

} // namespace

RangeFigures RangeStatistics(ProfileLine line, double a, double b) {
    RangeFigures r;
    if (line.empty()) return r;
    r.fromKm = std::clamp(std::min(a, b), line.front().km, line.back().km);
    r.toKm = std::clamp(std::max(a, b), line.front().km, line.back().km);
    double first = line.front().m, last = first;
    bool started = false, anySection = false;
    // Starting below every gradient lets a range that only descends report its negative slope
    // instead of 0.
    double steepest = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i) {
        const ProfilePoint& p = line[i - 1];
        const ProfilePoint& q = line[i];
        // Drops sections without length, which would make AltitudeAt and Gradient divide by zero,
        // and those that merely touch the range at one end.
        if (!(q.km > p.km) || q.km <= r.fromKm || p.km >= r.toKm) continue;
        const double from = AltitudeAt(p, q, std::max(p.km, r.fromKm));
        const double to = AltitudeAt(p, q, std::min(q.km, r.toKm));
        if (!started) first = from;
        started = true;
        last = to;
        r.gainM += std::max(to - from, 0.0);
        r.lossM += std::max(from - to, 0.0);
        steepest = std::max(steepest, Gradient(p, q));
        anySection = true;
    }
    if (anySection) r.maxSlope = steepest;
    // From (0 km, 100 m) to (2 km, 200 m), the range 0.5 to 1.5 km cuts at 125 m and 175 m: 50 /
    // (1 x 10) = 5 %.
    if (r.LengthKm() > 0) r.averageSlope = (last - first) / (r.LengthKm() * 10);
    return r;
}

} // namespace qex::analysis
