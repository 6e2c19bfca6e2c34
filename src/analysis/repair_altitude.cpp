#include "analysis/repair_altitude.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
std::size_t TrustedStart(const std::vector<ProfileSample>& samples, const std::vector<bool>& off) {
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

// Samples off the median of the samples within kSurroundings of them by more than a road's
// corner puts there (a V of two 30 % slopes: 15 m) and the noise: spikes and short drifts,
// whichever side they are walked from.
std::vector<bool> OffTheirSurroundings(const std::vector<ProfileSample>& samples) {
    constexpr double kSurroundings = 100; // [m] either way
    constexpr double kOff = kAltitudeNoise + kSteepestRoad * kSurroundings / 2;
    std::vector<bool> off(samples.size(), false);
    // The window's altitudes kept sorted as it slides, each entering and leaving it once: its
    // middle element is the one a selection would place there.
    std::vector<double> window;
    std::size_t first = 0, end = 0; // the window [first, end)
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (; samples[first].distance < samples[i].distance - kSurroundings; ++first)
            window.erase(std::lower_bound(window.begin(), window.end(), samples[first].altitude));
        for (; end < samples.size() && samples[end].distance <= samples[i].distance + kSurroundings; ++end)
            window.insert(std::upper_bound(window.begin(), window.end(), samples[end].altitude), samples[end].altitude);
        off[i] = std::abs(samples[i].altitude - window[window.size() / 2]) > kOff;
    }
    return off;
}

} // namespace

std::size_t RepairAltitudeFaults(std::vector<ProfileSample>& samples) {
    if (samples.size() < 2) return 0;
    const std::vector<bool> off = OffTheirSurroundings(samples);
    const std::size_t trusted = TrustedStart(samples, off);
    std::vector<bool> kept(samples.size(), false);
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
