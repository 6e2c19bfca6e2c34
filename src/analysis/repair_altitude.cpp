#include "analysis/repair_altitude.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "analysis/clean_elevation.h"

namespace qex {

namespace {

constexpr double kNoAltitude = std::numeric_limits<double>::quiet_NaN();

bool Plausible(const ProfileSample& a, const ProfileSample& b) {
    return std::abs(b.altitude - a.altitude) <= kAltitudeNoise + kSteepestRoad * std::abs(b.distance - a.distance);
}

// Start of the longest stretch (along the distance) of samples that are not off and whose every
// step is plausible.
std::size_t TrustedStart(const std::vector<ProfileSample>& samples, const std::vector<char>& off) {
    std::size_t best = 0, start = 0;
    double bestLength = -1;
    for (std::size_t i = 1; i <= samples.size(); ++i) {
        if (i < samples.size() && !off[i] && !off[i - 1] && Plausible(samples[i - 1], samples[i])) continue;
        const double length = samples[i - 1].distance - samples[start].distance;
        if (length > bestLength) {
            bestLength = length;
            best = start;
        }
        start = i;
    }
    return best;
}

// Sorted altitudes as a window slides along the samples: each step, mostly, one value leaves
// and one enters, and the entering one takes the leaving one's place and moves to where it
// belongs past the few values between the two.
class SortedWindow {
public:
    void Replace(double leaving, double entering) {
        const std::size_t at = Below(leaving), to = Below(entering);
        double* const v = values_.data();
        if (to > at) { // the values between move down
            std::memmove(v + at, v + at + 1, (to - 1 - at) * sizeof(double));
            v[to - 1] = entering;
        } else { // and up
            std::memmove(v + to + 1, v + to, (at - to) * sizeof(double));
            v[to] = entering;
        }
    }
    void Erase(double value) { values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(Below(value))); }
    void Insert(double value) { values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(Below(value)), value); }
    double Median() const { return values_[values_.size() / 2]; }

private:
    // How many values lie below value: where lower_bound would find it. A count without
    // branches beats a binary search of the few dozen values a window holds.
    std::size_t Below(double value) const {
        // Two values to a comparison: true lanes are -1, subtracted from the counts.
        typedef double Pair __attribute__((vector_size(16)));
        typedef long long Mask __attribute__((vector_size(16)));
        const Pair limit = {value, value};
        Mask counts = {0, 0};
        const std::size_t n = values_.size();
        std::size_t i = 0;
        for (; i + 2 <= n; i += 2) {
            Pair v;
            std::memcpy(&v, values_.data() + i, sizeof v);
            counts -= v < limit;
        }
        return static_cast<std::size_t>(counts[0] + counts[1]) + (i < n && values_[i] < value);
    }

    std::vector<double> values_;
};

// Samples off the median of the samples within kSurroundings of them by more than a road's
// corner puts there (a V of two 30 % slopes: 15 m) and the noise: spikes and short drifts,
// whichever side they are walked from.
std::vector<char> OffTheirSurroundings(const std::vector<ProfileSample>& samples) {
    constexpr double kSurroundings = 100; // [m] either way
    constexpr double kOff = kAltitudeNoise + kSteepestRoad * kSurroundings / 2;
    std::vector<char> off(samples.size(), false);
    // Each sample enters and leaves the window once; its middle value is the one a selection
    // would place there.
    SortedWindow window;
    std::size_t first = 0, end = 0; // the window [first, end)
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double from = samples[i].distance - kSurroundings, to = samples[i].distance + kSurroundings;
        for (;;) {
            const bool leaves = samples[first].distance < from;
            const bool enters = end < samples.size() && samples[end].distance <= to;
            if (leaves && enters)
                window.Replace(samples[first++].altitude, samples[end++].altitude);
            else if (leaves)
                window.Erase(samples[first++].altitude);
            else if (enters)
                window.Insert(samples[end++].altitude);
            else
                break;
        }
        off[i] = std::abs(samples[i].altitude - window.Median()) > kOff;
    }
    return off;
}

} // namespace

std::size_t RepairAltitudeFaults(std::vector<ProfileSample>& samples) {
    if (samples.size() < 2) return 0;
    const std::vector<char> off = OffTheirSurroundings(samples);
    const std::size_t trusted = TrustedStart(samples, off);
    std::vector<char> kept(samples.size(), false);
    kept[trusted] = true;
    // A sample is kept when it is plausible after the last one kept, unless it is the odd one
    // out (the end of a drift, say): the next one is plausible after the last one kept too,
    // disagrees with this one and agrees with the one after it.
    const auto n = static_cast<std::ptrdiff_t>(samples.size());
    const auto agree = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
        return b < 0 || b >= n || Plausible(samples[static_cast<std::size_t>(a)], samples[static_cast<std::size_t>(b)]);
    };
    const auto walk = [&](std::ptrdiff_t step) {
        std::ptrdiff_t last = static_cast<std::ptrdiff_t>(trusted);
        for (std::ptrdiff_t i = last + step; i >= 0 && i < n; i += step) {
            if (off[static_cast<std::size_t>(i)] || !agree(last, i)) continue;
            const std::ptrdiff_t next = i + step;
            if (next >= 0 && next < n && agree(last, next) && !agree(i, next) && agree(next, next + step)) continue;
            kept[static_cast<std::size_t>(i)] = true;
            last = i;
        }
    };
    walk(1);
    walk(-1);

    // The samples not kept are filled in as missing ones are.
    std::size_t repaired = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!kept[i]) {
            samples[i].altitude = kNoAltitude;
            ++repaired;
        }
    FillMissingAltitudes(samples);
    return repaired;
}

} // namespace qex
